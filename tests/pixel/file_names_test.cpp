// The Linux host's one rule for the file a save or a print job writes: the
// same places refused by both (a symbolic link, a lone surrogate, a place
// that has become something else by the job's end), names as long as the
// system allows, and nothing but the old file left when the process is
// killed on the way.
#include "common/utf_path.h"
#include "fixture.h"
#include "host/print.h"

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Each test in a directory of its own, made TMPDIR (in a folder of its own)
// while it runs.
class FileNameTest : public PixelTest {
  protected:
    std::string directory;
    std::string tmp;

    void SetUp() override {
        PixelTest::SetUp();
        if (IsSkipped())
            return;
        std::string base = "/tmp/ornavell-names-" + std::to_string(getpid()) + "-XXXXXX";
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        directory = base + "/files";
        tmp = base + "/tmp";
        ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
        ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
        setenv("TMPDIR", tmp.c_str(), 1);
        ASSERT_EQ(SetPaper(PaperA4, Portrait), 1);
        Open();
        ClearCanvas(0xFF3366CCu);
        EndDrawing();
    }

    void TearDown() override {
        StopPrinting(); // a job a failed check left running
        PixelTest::TearDown();
        if (directory.empty())
            return;
        unsetenv("TMPDIR");
        std::string command = "rm -rf '" + directory.substr(0, directory.rfind('/')) + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    std::vector<std::string> Entries(const std::string& in) const {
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

    std::u16string In(const std::string& name) const {
        std::u16string wide;
        EXPECT_TRUE(PathToUtf16((directory + "/" + name).c_str(), wide)) << name;
        return wide;
    }

    std::string Text(const std::string& name) const {
        std::ifstream in(directory + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(directory + "/" + name, std::ios::binary) << text;
    }

    // A one-page job into path, its page drawn: 1 when StopPrinting made it.
    static std::int32_t PrintOnePage(const std::u16string& path) {
        if (StartPrintingToFile(u"Names", path.c_str()) != 1)
            return 0;
        DrawOnPage();
        return StopPrinting();
    }

    static void DrawOnPage() {
        ASSERT_NE(BeginDrawing(PrinterOutput()), nullptr);
        SetPageUnit(UnitMillimeter, 1.0f);
        DrawBox(10.0f, 10.0f, 50.0f, 30.0f, CurrentColor);
        EndDrawing();
    }
};

// A link, whether it leads to a file or nowhere, and a name with a lone
// surrogate (which has no UTF-8 form, and must not be mended into another
// name) are refused by both calls at once; nothing is written, the link is
// neither followed nor replaced.
TEST_F(FileNameTest, ASaveAndAJobRefuseTheSamePlaces) {
    Write("kept", "old");
    ASSERT_EQ(symlink("kept", (directory + "/link.png").c_str()), 0);
    ASSERT_EQ(symlink("nowhere.png", (directory + "/dangling.png").c_str()), 0);
    std::u16string lone = In("lone") + u"\xD800.png", trailing = In("lone") + u"\xDC00.png";
    for (const std::u16string& path : {In("link.png"), In("dangling.png"), lone, trailing}) {
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        EXPECT_EQ(SaveImage(image, path.c_str()), 0);
        EXPECT_EQ(StartPrintingToFile(u"Refused", path.c_str()), 0);
        EXPECT_EQ(PrinterOutput(), 0u);
        StopPrinting();
    }
    EXPECT_EQ(Entries(directory), (std::vector<std::string>{"dangling.png", "kept", "link.png"}));
    EXPECT_EQ(Text("kept"), "old");
    struct stat info {};
    ASSERT_EQ(lstat((directory + "/link.png").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_TRUE(Entries(tmp).empty());
}

// A name of up to 255 bytes, the most a Linux file system takes, is saved to
// and printed into, made new or replacing a file: no longer name is needed
// on the way.
TEST_F(FileNameTest, NamesAsLongAsTheSystemAllowsAreWritten) {
    for (std::size_t length : {248u, 255u})
        for (bool replacing : {false, true}) {
            std::string png = std::string(length - 4, 'p') + ".png";
            std::string pdf = std::string(length - 4, 'd') + ".pdf";
            SCOPED_TRACE(std::to_string(length) + (replacing ? " replacing" : " new"));
            if (replacing) {
                Write(png, "old");
                Write(pdf, "old");
            }
            EXPECT_EQ(SaveImage(image, In(png).c_str()), 1);
            EXPECT_EQ(PrintOnePage(In(pdf)), 1);
            EXPECT_EQ(Text(png).substr(1, 3), "PNG");
            EXPECT_EQ(Text(pdf).substr(0, 5), "%PDF-");
            EXPECT_EQ(Entries(directory), (std::vector<std::string>{pdf, png}));
            std::remove((directory + "/" + png).c_str());
            std::remove((directory + "/" + pdf).c_str());
        }
}

// A process killed while it saves (by the kernel, its file-size limit
// reached in the encoder's first write) or while its job runs leaves the old
// file as it was and nothing beside it or in TMPDIR.
TEST_F(FileNameTest, AKilledSaveOrJobLeavesTheOldFileAndNothingElse) {
    struct Case {
        const char* what;
        int signal;
        std::function<void(const std::u16string&)> run;
    };
    const Case cases[] = {
        {"save", SIGXFSZ,
         [this](const std::u16string& path) {
             rlimit none{0, 0};
             signal(SIGXFSZ, SIG_DFL);
             setrlimit(RLIMIT_FSIZE, &none);
             SaveImage(image, path.c_str());
         }},
        {"job", SIGKILL,
         [](const std::u16string& path) {
             if (StartPrintingToFile(u"Killed", path.c_str()) == 1) {
                 DrawOnPage();
                 NextPage();
                 DrawOnPage();
                 raise(SIGKILL);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("target.png", "old");
        std::u16string path = In("target.png");
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            c.run(path);
            _exit(0); // not killed: the check below fails
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        EXPECT_EQ(Entries(directory), (std::vector<std::string>{"target.png"}));
        EXPECT_EQ(Text("target.png"), "old");
        EXPECT_TRUE(Entries(tmp).empty());
    }
}

// A FIFO, a link or a directory put at the job's path while it runs is left
// there: StopPrinting gives 0 and writes nothing (a FIFO would hold a reader
// for ever, a link lead elsewhere).
TEST_F(FileNameTest, APlaceThatBecomesAnotherKindDuringAJobIsLeftAsItIs) {
    struct Case {
        const char* what;
        std::function<int(const char*)> make;
        mode_t kind;
    };
    const Case cases[] = {
        {"fifo", [](const char* at) { return mkfifo(at, 0600); }, S_IFIFO},
        {"link", [](const char* at) { return symlink("elsewhere", at); }, S_IFLNK},
        {"directory", [](const char* at) { return mkdir(at, 0700); }, S_IFDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = directory + "/moved.pdf";
        ASSERT_EQ(StartPrintingToFile(u"Moved", In("moved.pdf").c_str()), 1);
        DrawOnPage();
        ASSERT_EQ(c.make(path.c_str()), 0);
        EXPECT_EQ(StopPrinting(), 0);
        struct stat info {};
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.kind);
        EXPECT_EQ(Entries(directory), (std::vector<std::string>{"moved.pdf"}));
        EXPECT_TRUE(Entries(tmp).empty());
        std::string remove = "rm -rf '" + path + "'";
        ASSERT_EQ(std::system(remove.c_str()), 0);
    }
}

} // namespace
