// The Linux runtime's own parts: images that keep their pixels
// between canvases, report the resolution they are given and hand out a
// bitmap that follows their drawing, .bmp files found by a Unicode name, file
// operations that never wait on a FIFO, RGB PNG files, A4 pages that open
// once and end whether or not the library took their graphics, the GDI+
// module's documents of pages, and a temporary directory left empty at the
// runtime's end.
#include "bmp_file.h"
#include "host/bitmap.h"
#include "host/linux/files.h"
#include "host/linux/gdiplus_extras.h"
#include "host/runtime.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <vector>

namespace {

using LinuxHostTest = PixelTest;

std::string TemporaryPath(const char* name) {
    return "/tmp/ornavell-" + std::to_string(getpid()) + "-" + name;
}

TEST_F(LinuxHostTest, AnImageKeepsItsPixelsFromOneCanvasToTheNext) {
    OpenWhite(1.0f, 0);
    DrawBox(10, 10, 20, 20, CurrentColor);
    EndDrawing();
    Open(); // no clearing this time
    DrawBox(100, 10, 20, 20, 0xFF0000FFLL);
    EndDrawing();
    EXPECT_EQ(Pixel(20, 20), (Bgr{0, 0, 0}));
    EXPECT_EQ(Pixel(110, 20), (Bgr{0, 0, 255}));
    EXPECT_EQ(Pixel(300, 300), (Bgr{255, 255, 255}));
}

// The screen picture scales its world by the resolution GDI+ reports.
TEST_F(LinuxHostTest, AnImageReportsTheResolutionItIsGiven) {
    for (float dpi : {96.0f, 144.0f, 2400.0f}) {
        SetImageResolution(image, dpi, dpi / 2);
        Open();
        REAL x = 0, y = 0;
        GdiPlusApi.GdipGetDpiX(CanvasState.graphics, &x);
        GdiPlusApi.GdipGetDpiY(CanvasState.graphics, &y);
        EndDrawing();
        EXPECT_EQ(x, dpi);
        EXPECT_EQ(y, dpi / 2);
    }
    SetImageResolution(image, 0.0f, 96.0f); // refused: the last one holds
    Open();
    REAL x = 0;
    GdiPlusApi.GdipGetDpiX(CanvasState.graphics, &x);
    EXPECT_EQ(x, 2400.0f);
}

bool Near(Bgr a, Bgr b) {
    return std::abs(a.b - b.b) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.r - b.r) < 40;
}

// A 4x4 host image of four 2x2 quadrants, drawn by the library: red top
// left, green top right, blue bottom left, yellow bottom right.
HostImage* Quadrants() {
    HostImage* tile = CreateImage(4, 4, 24);
    if (BeginDrawing(ImageOutput(tile)) != nullptr) {
        DrawBox(0, 0, 2, 2, Rgba(255, 0, 0));
        DrawBox(2, 0, 2, 2, Rgba(0, 255, 0));
        DrawBox(0, 2, 2, 2, Rgba(0, 0, 255));
        DrawBox(2, 2, 2, 2, Rgba(255, 255, 0));
        EndDrawing();
    }
    return tile;
}

// A .bmp path is UTF-16 to the program and UTF-8 on disk, a pair of
// surrogates one character: each row is a name at a boundary of UTF-8's
// lengths or of the surrogate pairs. A lone surrogate names no file, even
// one whose name holds its 3-byte form.
TEST_F(LinuxHostTest, ABmpFileIsFoundByItsUnicodeName) {
    struct {
        const char16_t* wide;
        const char* utf8;
        bool found;
    } names[] = {
        {u"\u00E9t\u00E9-\U0001F5BC", "\xC3\xA9t\xC3\xA9-\xF0\x9F\x96\xBC", true}, // été-🖼
        {u"\u007F", "\x7F", true},
        {u"\u0080", "\xC2\x80", true},
        {u"\u07FF", "\xDF\xBF", true},
        {u"\u0800", "\xE0\xA0\x80", true}, // the first of three bytes
        {u"\uFFFD", "\xEF\xBF\xBD", true},
        {u"\U00010000", "\xF0\x90\x80\x80", true}, // the first surrogate pair
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF", true},
        {u"\xD800", "\xED\xA0\x80", false},
    };
    std::string prefix = TemporaryPath("");
    std::vector<unsigned char> bytes = BmpFile(4, 4, Quadrant);
    for (const auto& n : names) {
        std::string name = prefix + n.utf8 + ".bmp";
        SCOPED_TRACE(name);
        std::u16string path(prefix.begin(), prefix.end());
        path = path + n.wide + u".bmp";
        std::FILE* file = std::fopen(name.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        HostImage* read = ReadBmpFile(path.c_str());
        std::remove(name.c_str());
        ASSERT_EQ(read != nullptr, n.found);
        if (read != nullptr) {
            EXPECT_EQ(ImagePixels(read)[ImageStride(read) * 3 + 3 * 3 + 1], 255)
                << "yellow's green";
        }
        FreeImage(read);
    }
}

// Whether call returns within seconds though its path is a FIFO nobody else
// has open. A call stuck opening it is let go by opening the other end (and
// draining what it writes), so that the test fails instead of hanging.
template <typename Call> bool ReturnsWithoutWaiting(const std::string& fifo, Call call) {
    std::future<void> done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return true;
    int other = open(fifo.c_str(), O_RDWR | O_NONBLOCK); // never waits for a partner
    char sink[4096];
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        while (read(other, sink, sizeof sink) > 0) {
        }
    close(other);
    return false;
}

// Opening a FIFO for reading waits for a writer, and for writing waits for a
// reader: neither a .bmp read nor a PNG save may open one. Nor is a
// directory or a device read as a picture.
TEST_F(LinuxHostTest, NoFileOperationWaitsOnAFifo) {
    std::string fifo = TemporaryPath("fifo.bmp");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::u16string wide(fifo.begin(), fifo.end());
    HostImage* read = image;
    EXPECT_TRUE(ReturnsWithoutWaiting(fifo, [&] { read = ReadBmpFile(wide.c_str()); }));
    EXPECT_EQ(read, nullptr);
    std::int32_t saved = -1;
    EXPECT_TRUE(ReturnsWithoutWaiting(fifo, [&] { saved = SaveImage(image, fifo.c_str()); }));
    EXPECT_EQ(saved, 0);
    ImageHandle loaded = 1;
    EXPECT_TRUE(ReturnsWithoutWaiting(fifo, [&] { loaded = LoadImageFile(fifo.c_str()); }));
    EXPECT_EQ(loaded, 0u);
    std::remove(fifo.c_str());
    for (const char16_t* notAFile : {u"/tmp", u"/dev/null", u"/dev/zero"})
        EXPECT_EQ(ReadBmpFile(notAFile), nullptr);
}

// One handle for the image's life, showing what was drawn last: an image made
// of it after a second drawing has the second drawing's colours.
TEST_F(LinuxHostTest, AnImagesBitmapFollowsItsDrawing) {
    HostImage* tile = Quadrants();
    void* bitmap = ImageBitmap(tile);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(BeginDrawing(ImageOutput(tile)), nullptr);
    DrawBox(0, 0, 4, 4, Rgba(0, 0, 255)); // all blue
    EndDrawing();
    EXPECT_EQ(ImageBitmap(tile), bitmap);
    ImageHandle picture = ImageFromBitmap(bitmap);
    ASSERT_NE(picture, 0u);
    OpenWhite(1, 0);
    DrawImage(picture, 0, 0, 40, 40);
    EndDrawing();
    for (auto [x, y] : {std::pair{5, 5}, {35, 5}, {5, 35}, {35, 35}})
        EXPECT_TRUE(Near(Pixel(x, y), Blue)) << x << "," << y;
    FreeImage(tile);
}

// Only the runtime's own live bitmaps are measured; before GDI+ starts an
// image has no bitmap yet, and gets one once it has started.
TEST_F(LinuxHostTest, OnlyLiveImageBitmapsAreMeasured) {
    std::int32_t w = -1, h = -1;
    int notABitmap = 0;
    HostImage* freed = CreateImage(8, 8, 24);
    void* freedBitmap = ImageBitmap(freed);
    ASSERT_NE(freedBitmap, nullptr);
    FreeImage(freed);
    for (void* bitmap : {static_cast<void*>(nullptr), static_cast<void*>(&notABitmap),
                         static_cast<void*>(image), freedBitmap})
        EXPECT_EQ(MeasureBitmap(bitmap, &w, &h), 0) << bitmap;
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
    EXPECT_EQ(ImageBitmap(nullptr), nullptr);
    EXPECT_EQ(ImageFromBitmap(&notABitmap), 0u);

    ShutdownGdiPlus();
    HostImage* early = CreateImage(6, 3, 24);
    EXPECT_EQ(ImageBitmap(early), nullptr) << "GDI+ not started";
    ASSERT_EQ(InitGdiPlus(), 1);
    ASSERT_EQ(MeasureBitmap(ImageBitmap(early), &w, &h), 1);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 3);
    FreeImage(early);
}

// Read back by GDI+'s own decoder: blue stays blue, red stays red. An image
// has no alpha, and its file carries none: 8-bit RGB (colour type 2), not
// RGBA.
TEST_F(LinuxHostTest, APngHoldsTheImagesColoursAsRgb) {
    using FromFile = GpStatus (*)(const char16_t*, GpImage**);
    using GetPixel = GpStatus (*)(GpImage*, std::int32_t, std::int32_t, ARGB*);
    OpenWhite(1.0f, 0);
    DrawBox(0, 0, 10, 10, 0xFFFF0000LL);  // blue
    DrawBox(10, 0, 10, 10, 0xFF0000FFLL); // red
    EndDrawing();
    std::string path = TemporaryPath("colours.png");
    ASSERT_EQ(SaveImage(image, path.c_str()), 1);
    GpImage* read = nullptr;
    std::u16string wide(path.begin(), path.end());
    ASSERT_EQ(ExtraEntry<FromFile>("GdipCreateBitmapFromFile")(wide.c_str(), &read), Ok);
    ARGB blue = 0, red = 0, white = 0;
    auto get = ExtraEntry<GetPixel>("GdipBitmapGetPixel");
    get(read, 5, 5, &blue);
    get(read, 15, 5, &red);
    get(read, 400, 300, &white);
    GdiPlusApi.GdipDisposeImage(read);
    unsigned char header[26] = {};
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        EXPECT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
        std::fclose(file);
    }
    std::remove(path.c_str());
    EXPECT_EQ(header[24], 8); // bits a sample
    EXPECT_EQ(header[25], 2); // RGB
    EXPECT_EQ(blue, 0xFF0000FFu);
    EXPECT_EQ(red, 0xFFFF0000u);
    EXPECT_EQ(white, 0xFFFFFFFFu);
}

TEST_F(LinuxHostTest, APageOpensOnceAndBecomesOnePdfPage) {
    HostPage* page = CreatePage(600.0f);
    ASSERT_NE(page, nullptr);
    std::string pdf = TemporaryPath("page.pdf");
    EXPECT_EQ(SavePageAsPdf(page, pdf.c_str()), 0) << "nothing drawn yet";
    ASSERT_NE(BeginDrawing(PageOutput(page)), nullptr);
    REAL dpi = 0;
    GdiPlusApi.GdipGetDpiX(CanvasState.graphics, &dpi);
    EXPECT_EQ(dpi, 600.0f);
    DrawBox(10, 10, 100, 100, CurrentColor);
    EndDrawing();
    EXPECT_EQ(BeginDrawing(PageOutput(page)), nullptr) << "a second canvas on an ended page";
    EXPECT_EQ(SavePageAsPdf(page, pdf.c_str()), 1);
    FILE* f = std::fopen(pdf.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char head[5] = {};
    EXPECT_EQ(std::fread(head, 1, 5, f), 5u);
    std::fclose(f);
    EXPECT_EQ(std::string(head, 5), "%PDF-");
    std::remove(pdf.c_str());
    FreePage(page);
}

// Opened and closed with no canvas made on it, the page's graphics is still
// the runtime's to delete: LeakSanitizer fails the run if it is not, and the
// page still ends.
TEST_F(LinuxHostTest, APageOpenedWithoutACanvasIsEndedByTheRuntime) {
    HostPage* page = CreatePage(300.0f);
    ASSERT_NE(OpenOutput(PageOutput(page)), nullptr);
    CloseCurrentOutput();
    std::string pdf = TemporaryPath("blank.pdf");
    EXPECT_EQ(SavePageAsPdf(page, pdf.c_str()), 1);
    std::remove(pdf.c_str());
    FreePage(page);
}

// The page is A4 portrait: the PDF's media box is 595 x 842 points.
TEST_F(LinuxHostTest, APageIsA4) {
    HostPage* page = CreatePage(300.0f);
    ASSERT_NE(BeginDrawing(PageOutput(page)), nullptr);
    DrawBox(10, 10, 100, 100, CurrentColor);
    EndDrawing();
    std::string pdf = TemporaryPath("a4.pdf");
    ASSERT_EQ(SavePageAsPdf(page, pdf.c_str()), 1);
    FreePage(page);
    std::string text;
    if (std::FILE* f = std::fopen(pdf.c_str(), "rb")) {
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
            text.append(chunk, n);
        std::fclose(f);
    }
    std::remove(pdf.c_str());
    std::size_t at = text.find("/MediaBox");
    ASSERT_NE(at, std::string::npos) << "no media box";
    float box[4] = {-1, -1, -1, -1};
    ASSERT_EQ(std::sscanf(text.c_str() + at, "/MediaBox [%f %f %f %f]", &box[0], &box[1], &box[2],
                          &box[3]),
              4)
        << text.substr(at, 40);
    EXPECT_EQ(box[0], 0.0f);
    EXPECT_EQ(box[1], 0.0f);
    EXPECT_EQ(box[2], 595.0f);
    EXPECT_EQ(box[3], 842.0f);
    EXPECT_EQ(text.find("/MediaBox", at + 1), std::string::npos) << "one page, one box";
}

// The names in directory, . and .. aside.
std::vector<std::string> Entries(const std::string& directory) {
    std::vector<std::string> names;
    if (DIR* d = opendir(directory.c_str())) {
        while (dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// Every page's PostScript is made in TMPDIR (and unlinked at once where the
// system lets a file be written by its descriptor); after the runtime's end
// nothing of it is left there, whatever became of the pages: one never
// drawn, one whose conversion failed, one converted, one still open for
// drawing.
TEST_F(LinuxHostTest, TheRuntimesEndLeavesNothingInTheTemporaryDirectory) {
    std::string directory = TemporaryPath("tmpdir-XXXXXX");
    ASSERT_NE(mkdtemp(directory.data()), nullptr);
    const char* old = std::getenv("TMPDIR");
    std::string saved = old ? old : "";
    setenv("TMPDIR", directory.c_str(), 1);

    HostPage* neverDrawn = CreatePage(300.0f);
    HostPage* failed = CreatePage(300.0f);
    HostPage* converted = CreatePage(300.0f);
    HostPage* open = CreatePage(300.0f);
    for (HostPage* page : {neverDrawn, failed, converted, open})
        ASSERT_NE(page, nullptr);
    for (HostPage* page : {failed, converted}) {
        ASSERT_NE(BeginDrawing(PageOutput(page)), nullptr);
        DrawBox(10, 10, 100, 100, CurrentColor);
        EndDrawing();
    }
    EXPECT_EQ(SavePageAsPdf(neverDrawn, (directory + "/never.pdf").c_str()), 0);
    EXPECT_EQ(SavePageAsPdf(failed, (directory + "/no/such/folder.pdf").c_str()), 0);
    std::string pdf = TemporaryPath("converted.pdf");
    EXPECT_EQ(SavePageAsPdf(converted, pdf.c_str()), 1);
    std::remove(pdf.c_str());
    ASSERT_NE(BeginDrawing(PageOutput(open)), nullptr);
    DrawBox(10, 10, 100, 100, CurrentColor);
    EndRuntime();

    std::vector<std::string> left = Entries(directory);
    for (const std::string& name : left) {
        ADD_FAILURE() << "left in TMPDIR: " << name;
        std::remove((directory + "/" + name).c_str());
    }
    rmdir(directory.c_str());
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

// GDI+'s status for an object in use.
constexpr GpStatus ObjectBusy = 4;

// The file a document is written through, in memory, and what it holds.
struct DocumentFile {
    int fd = memfd_create("document-test", MFD_CLOEXEC);
    ~DocumentFile() {
        if (fd >= 0)
            close(fd);
    }
    std::string Text() const {
        std::string text;
        char chunk[4096];
        for (ssize_t n, at = 0; (n = pread(fd, chunk, sizeof chunk, at)) > 0; at += n)
            text.append(chunk, static_cast<std::size_t>(n));
        return text;
    }
};

// A document refuses what GDI+ would: bad handles and values, and a page or
// an end while a page still has a graphics; the refusals change nothing, and
// the document still ends whole.
TEST_F(LinuxHostTest, ADocumentRefusesBadValuesAndBusyPages) {
    const GdiPlusExtras* gdip = Extras();
    ASSERT_NE(gdip, nullptr);
    DocumentFile file;
    ASSERT_GE(file.fd, 0);
    GpPageDocument* document = nullptr;
    const struct {
        std::int32_t fd, format;
        const char* title;
    } refused[] = {{-1, PageDocumentPdf, nullptr},
                   {file.fd, 2, nullptr},
                   {file.fd, -1, nullptr},
                   {file.fd, PageDocumentPdf, "Bad \xC3"}};
    for (const auto& r : refused) {
        EXPECT_EQ(gdip->GdipCreatePageDocument(r.fd, r.format, r.title, &document),
                  InvalidParameter)
            << r.fd << " " << r.format;
        EXPECT_EQ(document, nullptr);
    }
    EXPECT_EQ(gdip->GdipCreatePageDocument(file.fd, PageDocumentPdf, nullptr, nullptr),
              InvalidParameter);
    ASSERT_EQ(gdip->GdipCreatePageDocument(file.fd, PageDocumentPdf, "Two pages", &document), Ok);

    GpGraphics* graphics = nullptr;
    const struct {
        std::int32_t width, height;
        double dpi;
    } bad[] = {{0, 842, 300}, {595, -1, 300}, {595, 842, 0}, {595, 842, 1.0 / 0.0}};
    for (const auto& b : bad)
        EXPECT_EQ(gdip->GdipBeginDocumentPage(document, b.width, b.height, b.dpi, b.dpi, &graphics),
                  InvalidParameter)
            << b.width << " x " << b.height << " at " << b.dpi;
    EXPECT_EQ(gdip->GdipBeginDocumentPage(nullptr, 595, 842, 300, 300, &graphics),
              InvalidParameter);
    ASSERT_EQ(gdip->GdipBeginDocumentPage(document, 595, 842, 300, 300, &graphics), Ok);
    GpGraphics* second = nullptr;
    EXPECT_EQ(gdip->GdipBeginDocumentPage(document, 842, 595, 300, 300, &second), ObjectBusy);
    EXPECT_EQ(gdip->GdipDeletePageDocument(document), ObjectBusy);
    EXPECT_EQ(gdip->GdipDeleteGraphics(graphics), Ok);
    ASSERT_EQ(gdip->GdipBeginDocumentPage(document, 842, 595, 300, 300, &second), Ok);
    EXPECT_EQ(gdip->GdipDeleteGraphics(second), Ok);
    EXPECT_EQ(gdip->GdipGetPageDocumentStatus(document), Ok);
    EXPECT_EQ(gdip->GdipDeletePageDocument(document), Ok);
    EXPECT_EQ(gdip->GdipDeletePageDocument(document), InvalidParameter) << "deleted already";
    EXPECT_EQ(gdip->GdipGetPageDocumentStatus(document), InvalidParameter);
    std::string pdf = file.Text();
    std::vector<std::string> boxes;
    for (std::size_t at = pdf.find("/MediaBox"); at != std::string::npos;
         at = pdf.find("/MediaBox", at + 1))
        boxes.push_back(pdf.substr(at, pdf.find(']', at) - at + 1));
    EXPECT_EQ(boxes,
              (std::vector<std::string>{"/MediaBox [ 0 0 595 842 ]", "/MediaBox [ 0 0 842 595 ]"}));
}

// A PostScript document's title is a DSC comment, which holds one line of at
// most 255 bytes: a long title of two-byte characters and parentheses is cut
// at a character's end to fit, escaped as a PostScript string, and the
// document is still written.
TEST_F(LinuxHostTest, APostScriptTitleFitsItsCommentLine) {
    const GdiPlusExtras* gdip = Extras();
    ASSERT_NE(gdip, nullptr);
    DocumentFile file;
    ASSERT_GE(file.fd, 0);
    std::string title = "(a) \\ ";
    for (int i = 0; i < 200; ++i)
        title += "\xC3\xA9"; // é
    GpPageDocument* document = nullptr;
    ASSERT_EQ(
        gdip->GdipCreatePageDocument(file.fd, PageDocumentPostScript, title.c_str(), &document),
        Ok);
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(gdip->GdipBeginDocumentPage(document, 595, 842, 300, 300, &graphics), Ok);
    EXPECT_EQ(gdip->GdipDeleteGraphics(graphics), Ok);
    ASSERT_EQ(gdip->GdipDeletePageDocument(document), Ok);
    std::string ps = file.Text();
    std::size_t at = ps.find("%%Title: ");
    ASSERT_NE(at, std::string::npos);
    std::string line = ps.substr(at, ps.find('\n', at) - at);
    EXPECT_LE(line.size(), 255u);
    std::string expected = "%%Title: (\\(a\\) \\\\ ";
    while (expected.size() + 8 + 1 <= 255)
        expected += "\\303\\251";
    EXPECT_EQ(line, expected + ")");
    EXPECT_NE(ps.find("%%EOF"), std::string::npos);
}

TEST_F(LinuxHostTest, BadPagesAndImagesAreRefused) {
    for (float dpi : {0.0f, -300.0f, 1.0f / 0.0f})
        EXPECT_EQ(CreatePage(dpi), nullptr) << dpi;
    EXPECT_EQ(CreateImage(0, 10, 24), nullptr);
    EXPECT_EQ(CreateImage(10, 10, 32), nullptr);
    EXPECT_EQ(CreateImage(1 << 16, 10, 24), nullptr);
    EXPECT_EQ(SaveImage(nullptr, "/tmp/x.png"), 0);
    EXPECT_EQ(SavePageAsPdf(nullptr, "/tmp/x.pdf"), 0);
}

// What our GDI+ does not draw of image attributes it says so: a clamped
// image's outside colour and the grey options of a colour matrix answer
// NotImplemented, nothing set; what it draws answers Ok. (The library asks
// for neither; the clamp flag has no effect in GDI+ 1.0.)
TEST_F(LinuxHostTest, ImageAttributesItDoesNotDrawAreNotImplemented) {
    using WrapMode = GpStatus(GDIPLUS_CALL*)(GpImageAttributes*, std::int32_t, ARGB, std::int32_t);
    using ColorMatrix = GpStatus(GDIPLUS_CALL*)(GpImageAttributes*, std::int32_t, std::int32_t,
                                                const REAL*, const REAL*, std::int32_t);
    auto wrap = ExtraEntry<WrapMode>("GdipSetImageAttributesWrapMode");
    auto matrix = ExtraEntry<ColorMatrix>("GdipSetImageAttributesColorMatrix");
    ASSERT_NE(wrap, nullptr);
    ASSERT_NE(matrix, nullptr);
    GpImageAttributes* attributes = nullptr;
    ASSERT_EQ(GdiPlusApi.GdipCreateImageAttributes(&attributes), Ok);
    const std::int32_t clamp = 4, flipXY = 3;
    EXPECT_EQ(wrap(attributes, clamp, 0xFF00FF00u, 0), NotImplemented);
    EXPECT_EQ(wrap(attributes, clamp, 0x0000FF00u, 0), Ok);
    EXPECT_EQ(wrap(attributes, flipXY, 0xFF00FF00u, 1), Ok);
    REAL identity[25] = {};
    for (int i = 0; i < 5; ++i)
        identity[i * 6] = 1;
    const std::int32_t skipGrays = 1, altGray = 2;
    EXPECT_EQ(matrix(attributes, 0, 1, identity, nullptr, skipGrays), NotImplemented);
    EXPECT_EQ(matrix(attributes, 0, 1, identity, identity, altGray), NotImplemented);
    EXPECT_EQ(matrix(attributes, 0, 1, identity, nullptr, 0), Ok);
    EXPECT_EQ(matrix(attributes, 0, 0, nullptr, nullptr, skipGrays), Ok); // turned off
    EXPECT_EQ(GdiPlusApi.GdipDisposeImageAttributes(attributes), Ok);
}

} // namespace
