"""Binary PGM (P5) and PPM (P6) files, 8 bits a sample, as Ghostscript and
ImageMagick write them: the header read once for every script that measures
pictures."""


def read_netpbm(path, magic):
    """(width, height, data, start) of the file at path, whose magic must be
    magic (b"P5" or b"P6"): the pixels are data[start:], top row first."""
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != magic or fields[3] != b"255":
        raise SystemExit(f"{path}: not an 8-bit binary {magic.decode()} file")
    # One whitespace byte ends the header.
    return int(fields[1]), int(fields[2]), data, pos + 1
