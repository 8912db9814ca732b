// The Linux host's printing that needs no spooler: documents written into a
// PDF file (one file of all the pages, each of the paper SetPaper asked for),
// the page geometry, the refusals of bad values and of calls with no job, a
// job abandoned whole when a page cannot be kept, and nothing left in TMPDIR
// or beside the file at the runtime's end.
#include "fixture.h"
#include "host/print.h"
#include "host/runtime.h"

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each test in a directory of its own, made TMPDIR while it runs.
class LinuxPrintTest : public PixelTest {
  protected:
    std::string directory;
    std::string tmp;
    std::string savedTmp;
    bool hadTmp = false;

    void SetUp() override {
        PixelTest::SetUp();
        if (IsSkipped())
            return;
        directory = "/tmp/ornavell-print-" + std::to_string(getpid()) + "-XXXXXX";
        ASSERT_NE(mkdtemp(directory.data()), nullptr);
        tmp = directory + "/tmp";
        ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
        if (const char* old = std::getenv("TMPDIR")) {
            hadTmp = true;
            savedTmp = old;
        }
        setenv("TMPDIR", tmp.c_str(), 1);
        ASSERT_EQ(SetPaper(PaperA4, Portrait), 1);
    }

    void TearDown() override {
        StopPrinting(); // a job a failed check left running
        PixelTest::TearDown();
        if (directory.empty())
            return;
        if (hadTmp)
            setenv("TMPDIR", savedTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        std::string command = "rm -rf '" + directory + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    static std::vector<std::string> Entries(const std::string& in) {
        std::vector<std::string> names;
        if (DIR* d = opendir(in.c_str())) {
            while (dirent* e = readdir(d))
                if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                    names.push_back(e->d_name);
            closedir(d);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::u16string Wide(const std::string& text) {
        return std::u16string(text.begin(), text.end());
    }

    // The media boxes of the PDF's pages, "W x H" in points, in order.
    static std::vector<std::string> MediaBoxes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        std::string text = all.str();
        std::vector<std::string> boxes;
        for (std::size_t at = text.find("/MediaBox"); at != std::string::npos;
             at = text.find("/MediaBox", at + 1)) {
            float box[4] = {};
            if (std::sscanf(text.c_str() + at, "/MediaBox [%f %f %f %f]", &box[0], &box[1], &box[2],
                            &box[3]) == 4)
                boxes.push_back(std::to_string(std::lround(box[2] - box[0])) + " x " +
                                std::to_string(std::lround(box[3] - box[1])));
        }
        return boxes;
    }

    // The size of the file the running job writes its PDF into: the
    // largest file open in the directory (it has no name there yet).
    long long WrittenSoFar() const {
        long long largest = -1;
        if (DIR* d = opendir("/proc/self/fd")) {
            while (dirent* e = readdir(d)) {
                char target[4096];
                std::string link = std::string("/proc/self/fd/") + e->d_name;
                ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
                struct stat info {};
                if (n > 0 &&
                    std::string(target, static_cast<std::size_t>(n)).rfind(directory + "/", 0) ==
                        0 &&
                    stat(link.c_str(), &info) == 0 && S_ISREG(info.st_mode))
                    largest = std::max(largest, static_cast<long long>(info.st_size));
            }
            closedir(d);
        }
        return largest;
    }

    // What call gives with no file growing beyond bytes (a full disk).
    static std::int32_t WithFileLimit(long long bytes, std::int32_t (*call)()) {
        rlimit before{};
        if (getrlimit(RLIMIT_FSIZE, &before) != 0)
            return -1;
        rlimit small = before;
        small.rlim_cur = static_cast<rlim_t>(bytes);
        auto oldSignal = signal(SIGXFSZ, SIG_IGN);
        std::int32_t result = setrlimit(RLIMIT_FSIZE, &small) == 0 ? call() : -1;
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, oldSignal);
        return result;
    }

    // The PDF's /Title as UTF-8: a literal string or a hex one, in UTF-16BE
    // after its byte-order mark or else in single bytes (ASCII here).
    static std::string PdfTitle(const std::string& pdf) {
        std::size_t at = pdf.find("/Title");
        if (at == std::string::npos)
            return "(none)";
        at = pdf.find_first_not_of(" \r\n", at + 6);
        std::string bytes;
        if (at != std::string::npos && pdf[at] == '<') {
            for (at = at + 1; at + 1 < pdf.size() && pdf[at] != '>'; at += 2)
                bytes += static_cast<char>(std::stoi(pdf.substr(at, 2), nullptr, 16));
        } else if (at != std::string::npos && pdf[at] == '(') {
            for (at = at + 1; at < pdf.size() && pdf[at] != ')'; ++at) {
                if (pdf[at] != '\\') {
                    bytes += pdf[at];
                } else if (std::isdigit(static_cast<unsigned char>(pdf[at + 1]))) {
                    bytes += static_cast<char>(std::stoi(pdf.substr(at + 1, 3), nullptr, 8));
                    at += 3;
                } else {
                    bytes += pdf[++at];
                }
            }
        }
        if (bytes.size() < 2 || bytes.compare(0, 2, "\xFE\xFF") != 0)
            return bytes;
        std::string utf8;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            unsigned code = static_cast<unsigned char>(bytes[i]) << 8 |
                            static_cast<unsigned char>(bytes[i + 1]);
            if (code < 0x80) {
                utf8 += static_cast<char>(code);
            } else if (code < 0x800) {
                utf8 += static_cast<char>(0xC0 | code >> 6);
                utf8 += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                utf8 += static_cast<char>(0xE0 | code >> 12);
                utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
                utf8 += static_cast<char>(0x80 | (code & 0x3F));
            }
        }
        return utf8;
    }

    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    static bool Exists(const std::string& path) {
        struct stat info {};
        return lstat(path.c_str(), &info) == 0;
    }

    static void DrawBoxes(int count) {
        ASSERT_NE(BeginDrawing(PrinterOutput()), nullptr);
        SetPageUnit(UnitMillimeter, 1.0f);
        SetColor(0xFF000000u, 0.5f);
        for (int i = 0; i < count; ++i)
            DrawBox(10.0f + 15.0f * static_cast<float>(i), 10.0f, 10.0f, 10.0f, CurrentColor);
        EndDrawing();
    }
};

// Three landscape Letter pages, the second never drawn on and the third with
// its canvas still open at the end: one PDF of three pages of 792 x 612
// points, named after the document, each page's geometry the whole sheet.
TEST_F(LinuxPrintTest, ADocumentIntoAFileIsOnePdfOfAllItsPages) {
    ASSERT_EQ(SetPaper(PaperLetter, Landscape), 1);
    std::string pdf = directory + "/document.pdf";
    ASSERT_EQ(StartPrintingToFile(u"Three pages", Wide(pdf).c_str()), 1);
    for (int page = 1; page <= 3; ++page) {
        PageGeometry g{};
        ASSERT_EQ(GetPageGeometry(&g), 0);
        EXPECT_NEAR(g.paperWidth, 279.4f, 0.01f);
        EXPECT_NEAR(g.paperHeight, 215.9f, 0.01f);
        EXPECT_EQ(g.printableLeft, 0.0f);
        EXPECT_EQ(g.printableTop, 0.0f);
        EXPECT_EQ(g.printableWidth, g.paperWidth);
        EXPECT_EQ(g.printableHeight, g.paperHeight);
        EXPECT_EQ(g.dpiX, 300.0f);
        EXPECT_EQ(g.dpiY, 300.0f);
        if (page == 1)
            DrawBoxes(1);
        if (page == 3) {
            ASSERT_NE(BeginDrawing(PrinterOutput()), nullptr);
            DrawBox(10, 10, 100, 100, CurrentColor);
        }
        if (page < 3) {
            ASSERT_EQ(NextPage(), 1) << page;
        }
    }
    EXPECT_FALSE(Exists(pdf)) << "written whole at the end, not on the way";
    ASSERT_EQ(StopPrinting(), 1);
    EXPECT_EQ(CanvasState.graphics, nullptr) << "the open canvas was ended";
    EXPECT_EQ(MediaBoxes(pdf), (std::vector<std::string>{"792 x 612", "792 x 612", "792 x 612"}));
    EXPECT_EQ(PdfTitle(Contents(pdf)), "Three pages") << "the document's name is its title";
    EXPECT_EQ(Entries(directory), (std::vector<std::string>{"document.pdf", "tmp"}))
        << "no temporary file beside it";
    EXPECT_TRUE(Entries(tmp).empty());
}

// A SetPaper during the job applies from the page NextPage begins: one PDF,
// written to a UTF-8 path, of A4 portrait, A4 landscape and Letter portrait,
// each page's geometry and media box its own; a refused SetPaper changes
// nothing.
TEST_F(LinuxPrintTest, EachPageIsOnThePaperAskedForBeforeItBegan) {
    std::string pdf = directory + "/r\xC3\xA9sum\xC3\xA9.pdf";
    ASSERT_EQ(StartPrintingToFile("R\xC3\xA9sum\xC3\xA9", pdf.c_str()), 1);
    const struct {
        std::int32_t paper, orientation;
        float width, height;
    } pages[] = {{PaperA4, Portrait, 209.9f, 297.0f},
                 {PaperA4, Landscape, 297.0f, 209.9f},
                 {PaperLetter, Portrait, 215.9f, 279.4f}};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            ASSERT_EQ(SetPaper(pages[i].paper, pages[i].orientation), 1);
            EXPECT_EQ(SetPaper(7, Portrait), 0);
            PageGeometry before{};
            ASSERT_EQ(GetPageGeometry(&before), 0);
            EXPECT_NEAR(before.paperWidth, pages[i - 1].width, 0.05f) << "the page keeps its own";
            ASSERT_EQ(NextPage(), 1);
        }
        PageGeometry g{};
        ASSERT_EQ(GetPageGeometry(&g), 0);
        EXPECT_NEAR(g.paperWidth, pages[i].width, 0.05f) << i;
        EXPECT_NEAR(g.paperHeight, pages[i].height, 0.05f) << i;
        EXPECT_EQ(g.printableWidth, g.paperWidth);
        DrawBoxes(i + 1);
    }
    ASSERT_EQ(StopPrinting(), 1);
    EXPECT_EQ(MediaBoxes(pdf), (std::vector<std::string>{"595 x 842", "842 x 595", "612 x 792"}));
    EXPECT_EQ(PdfTitle(Contents(pdf)), "R\xC3\xA9sum\xC3\xA9");
    EXPECT_EQ(StartPrintingToFile("Bad \xC3", pdf.c_str()), 0);
    EXPECT_EQ(StartPrintingToFile("Name", "/tmp/bad\xFF.pdf"), 0);
    EXPECT_EQ(StartPrinting("Bad \xFF"), 0);
    EXPECT_EQ(PrinterOutput(), 0u);
}

// Each paper as it lies, in millimetres from whole PostScript points.
TEST_F(LinuxPrintTest, EachPaperGivesItsGeometry) {
    struct Case {
        std::int32_t paper;
        float width, height; // upright
    };
    const Case cases[] = {{PaperA4, 209.9f, 297.0f},
                          {PaperLetter, 215.9f, 279.4f},
                          {PaperLegal, 215.9f, 355.6f},
                          {PaperA3, 297.0f, 420.2f},
                          {PaperA5, 148.2f, 209.9f}};
    std::string pdf = directory + "/paper.pdf";
    for (const Case& c : cases)
        for (std::int32_t orientation : {Portrait, Landscape}) {
            ASSERT_EQ(SetPaper(c.paper, orientation), 1);
            ASSERT_EQ(StartPrintingToFile(u"Paper", Wide(pdf).c_str()), 1);
            PageGeometry g{};
            ASSERT_EQ(GetPageGeometry(&g), 0);
            bool turned = orientation == Landscape;
            EXPECT_NEAR(g.paperWidth, turned ? c.height : c.width, 0.05f) << c.paper;
            EXPECT_NEAR(g.paperHeight, turned ? c.width : c.height, 0.05f) << c.paper;
            EXPECT_EQ(g.printableWidth, g.paperWidth);
            EXPECT_EQ(g.printableHeight, g.paperHeight);
            EXPECT_EQ(StopPrinting(), 1);
        }
}

// Values that are none are refused and change nothing: the job that starts
// afterwards is on the paper asked for last.
TEST_F(LinuxPrintTest, UnknownPapersAndOrientationsAreRefused) {
    ASSERT_EQ(SetPaper(PaperLegal, Landscape), 1);
    const std::int32_t refused[][2] = {
        {7, Portrait}, {0, Portrait}, {-1, Landscape},          {PaperA4, 0},
        {PaperA4, 3},  {PaperA5, -2}, {256 + PaperA4, Portrait}};
    for (const auto& value : refused)
        EXPECT_EQ(SetPaper(value[0], value[1]), 0) << value[0] << ", " << value[1];
    std::string pdf = directory + "/legal.pdf";
    ASSERT_EQ(StartPrintingToFile(u"Legal", Wide(pdf).c_str()), 1);
    PageGeometry g{};
    ASSERT_EQ(GetPageGeometry(&g), 0);
    EXPECT_NEAR(g.paperWidth, 355.6f, 0.05f);
    EXPECT_NEAR(g.paperHeight, 215.9f, 0.05f);
    ASSERT_EQ(StopPrinting(), 1);
    EXPECT_EQ(MediaBoxes(pdf), (std::vector<std::string>{"1008 x 612"}));
}

// With no job, the job's calls do nothing and say so; a second job cannot
// start over a running one, and a place no file can be written to refuses
// the start (a FIFO at once, with no wait for a reader).
TEST_F(LinuxPrintTest, CallsWithoutAJobOrAPlaceAreRefused) {
    EXPECT_EQ(NextPage(), 0);
    EXPECT_EQ(StopPrinting(), 0);
    EXPECT_EQ(PrinterOutput(), 0u);
    PageGeometry g{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(GetPageGeometry(&g), 1);
    EXPECT_EQ(g.paperWidth, 1.0f) << "untouched";
    EXPECT_EQ(g.dpiY, 8.0f) << "untouched";
    EXPECT_EQ(StartPrinting(u"No printer chosen"), 0);

    std::string fifo = directory + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& place :
         {directory, fifo, directory + "/no/such/folder.pdf", std::string()})
        EXPECT_EQ(StartPrintingToFile(u"Nowhere", Wide(place).c_str()), 0) << place;
    EXPECT_EQ(StartPrintingToFile(u"Nowhere", nullptr), 0);
    EXPECT_EQ(PrinterOutput(), 0u);

    std::string pdf = directory + "/one.pdf";
    ASSERT_EQ(StartPrintingToFile(u"One", Wide(pdf).c_str()), 1);
    EXPECT_EQ(GetPageGeometry(nullptr), 1);
    EXPECT_EQ(StartPrintingToFile(u"Two", Wide(directory + "/two.pdf").c_str()), 0);
    EXPECT_NE(PrinterOutput(), 0u) << "the first job goes on";
    EXPECT_EQ(StopPrinting(), 1);
    EXPECT_EQ(MediaBoxes(pdf), (std::vector<std::string>{"595 x 842"}));
    EXPECT_FALSE(Exists(directory + "/two.pdf"));
    EXPECT_EQ(Entries(directory), (std::vector<std::string>{"fifo", "one.pdf", "tmp"}));
}

// A page that cannot be kept (the disk takes no more: here a file-size limit
// one byte beyond what the pages before it took, while the page is drawn and
// ended) abandons the whole document: NextPage gives 0, nothing is written,
// and the job is over.
TEST_F(LinuxPrintTest, APageThatCannotBeKeptAbandonsTheDocument) {
    std::string pdf = directory + "/lost.pdf";
    ASSERT_EQ(StartPrintingToFile(u"Lost", Wide(pdf).c_str()), 1);
    DrawBoxes(1);
    ASSERT_EQ(NextPage(), 1);
    long long written = WrittenSoFar();
    EXPECT_GT(written, 0) << "an ended page is in the file";
    EXPECT_EQ(WithFileLimit(written + 1,
                            [] {
                                DrawBoxes(2);
                                return NextPage();
                            }),
              0);
    EXPECT_EQ(PrinterOutput(), 0u) << "the job is over";
    EXPECT_EQ(StopPrinting(), 0);
    EXPECT_FALSE(Exists(pdf));
    EXPECT_EQ(Entries(directory), (std::vector<std::string>{"tmp"}));
    EXPECT_TRUE(Entries(tmp).empty());
}

// A document cut at StopPrinting gives 0 and no file, never a PDF of the
// pages before it: its last page cut (a file-size limit one byte beyond what
// the first page took, while the last is drawn and the job stopped), or only
// its last byte (the limit one byte short of the same document written
// whole).
TEST_F(LinuxPrintTest, ADocumentCutAtTheStopGivesZeroAndNoFile) {
    auto firstPage = [this](const std::string& pdf) {
        EXPECT_EQ(StartPrintingToFile(u"Cut", Wide(pdf).c_str()), 1);
        DrawBoxes(1);
        EXPECT_EQ(NextPage(), 1);
    };
    auto lastPage = [] {
        DrawBoxes(12);
        return StopPrinting();
    };
    std::string whole = directory + "/whole.pdf";
    firstPage(whole);
    ASSERT_EQ(lastPage(), 1);
    long long size = static_cast<long long>(Contents(whole).size());
    std::remove(whole.c_str());

    std::string pdf = directory + "/cut.pdf";
    firstPage(pdf);
    long long written = WrittenSoFar();
    ASSERT_GT(written, 0);
    EXPECT_EQ(WithFileLimit(written + 1, lastPage), 0) << "the last page cut";
    firstPage(pdf);
    EXPECT_EQ(WithFileLimit(size - 1, lastPage), 0) << "the last byte cut";
    EXPECT_FALSE(Exists(pdf));
    EXPECT_EQ(Entries(directory), (std::vector<std::string>{"tmp"}));
    EXPECT_TRUE(Entries(tmp).empty());
}

// The runtime's end abandons a running job: its pages and spool go from
// TMPDIR, its temporary file from beside the path, and no file is written.
TEST_F(LinuxPrintTest, TheRuntimesEndAbandonsARunningJob) {
    std::string done = directory + "/done.pdf";
    ASSERT_EQ(StartPrintingToFile(u"Done", Wide(done).c_str()), 1);
    DrawBoxes(1);
    ASSERT_EQ(StopPrinting(), 1);
    std::string running = directory + "/running.pdf";
    ASSERT_EQ(StartPrintingToFile(u"Running", Wide(running).c_str()), 1);
    DrawBoxes(1);
    ASSERT_EQ(NextPage(), 1);
    ASSERT_NE(BeginDrawing(PrinterOutput()), nullptr);
    DrawBox(10, 10, 100, 100, CurrentColor);
    EndRuntime();
    EXPECT_EQ(Entries(directory), (std::vector<std::string>{"done.pdf", "tmp"}));
    EXPECT_TRUE(Entries(tmp).empty());
    EXPECT_EQ(StopPrinting(), 0) << "no job runs after the runtime's end";
}

} // namespace
