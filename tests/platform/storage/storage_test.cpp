/*
 * Checks that saved preferences outlive reopening, a killed writer, damaged files, a read-only or
 * full disk and two programs at once, and that XML files merge into records, settings and texts or
 * fail with both places named. `Preferences`, `GameData` and `Texts` are reached through static
 * calls, so the tests share their state and open, close or replace it as they go. Tests that need
 * another process fork one and hear from it over a pipe. The disk tests stack up: a child process,
 * mounts of its own, a small file system with an open profile, then the body.
 */
#include "platform/storage/merged_content.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "support/scene_test.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class PreferencesTest : public testing::Test {
protected:
    // Runs before `folder` is destroyed, so the open file is closed while its directory still
    // exists.
    ~PreferencesTest() override { Preferences::Close(); }

    TemporaryFolder folder;
    const std::string path = folder.Path() + "/profile/preferences.db";
};

TEST_F(PreferencesTest, KeepsEveryKindAcrossRuns)
{
    // Seven bytes: three for each character and a zero between them. The length is given because
    // the text would otherwise end at the zero.
    const std::string text("方\0块", 7);
    Preferences::Open(path);
    Preferences::SetInt("cleared", 1);
    Preferences::Flush();
    // "cleared" has already been flushed, so this must remove it from the file too, not just from
    // what waits to be saved.
    Preferences::DeleteAll();
    Preferences::SetLong("long", 1LL << 40);
    Preferences::SetBool("flag", true);
    Preferences::SetFloat("float", 0.1f);
    Preferences::SetString("text", text);
    Preferences::SetVec2("place", {1.5f, -2.f});
    Preferences::SetInt("deleted", 1);
    Preferences::DeleteKey("deleted");
    // Nothing was flushed since `DeleteAll`, so opening again has to save what waits before it
    // reads the file back.
    Preferences::Open(path);

    EXPECT_THAT(Preferences::Keys(), testing::ElementsAre("flag", "float", "long", "place", "text"));
    EXPECT_EQ(Preferences::GetLong("long"), 1LL << 40);
    EXPECT_EQ(Preferences::GetInt("flag"), 1);
    EXPECT_EQ(Preferences::GetFloat("float"), 0.1f);
    EXPECT_EQ(Preferences::GetString("text"), text);
    EXPECT_EQ(Preferences::GetVec2("place"), Vec2(1.5f, -2.f));
    // A key that holds another kind gives the fallback, as if it were missing; yet `GetInt` above
    // reads the flag as 1.
    EXPECT_EQ(Preferences::GetString("flag", "other kind"), "other kind");
}

/// Writes two keys a frame and tells the pipe of each finished frame, until it is killed.
[[noreturn]] void WriteFrames(const std::string& path, int pipe)
{
    Preferences::Open(path);
    // Counts on from the frame that the last run saved, so the numbers keep rising over all rounds
    // of the test.
    for (int frame = Preferences::GetInt("a") + 1;; ++frame) {
        Preferences::SetInt("a", frame);
        // A long value between the two numbers makes a frame much more than one small write, and
        // its letter changes with each frame: frame 27 gives 'b'.
        Preferences::SetString("padding", std::string(9000, static_cast<char>('a' + frame % 26)));
        Preferences::SetInt("z", frame);
        Preferences::Flush();
        // Told after the flush, so a frame that the reader has heard of must already be in the
        // file.
        if (write(pipe, &frame, sizeof frame) < 0)
            _exit(1);
    }
}

TEST_F(PreferencesTest, SurviveBeingKilledAtAnyMoment)
{
    // The rounds share one file, so each later writer also starts from what a killed one left
    // behind.
    for (const int frames : {1, 7, 60, 300}) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t writer = fork();
        if (writer == 0)
            WriteFrames(path, ends[1]);
        // While this process held the writing end, the read below would wait for ever once the
        // writer is dead.
        close(ends[1]);
        int finished = 0;
        // Reads on after the kill, because frames reported before it may still lie in the pipe;
        // `finished` ends up as the last of them.
        for (int seen = 1; read(ends[0], &finished, sizeof finished) > 0; ++seen) {
            if (seen == frames)
                kill(writer, SIGKILL);
        }
        waitpid(writer, nullptr, 0);
        close(ends[0]);

        Preferences::Open(path);
        // The file may be one frame ahead of `finished`, when the kill falls between the flush and
        // the report. `frames` makes the round fail if the writer ended early.
        EXPECT_GE(Preferences::GetInt("a"), std::max(finished, frames));
        // "a" is set first and "z" last, so equal numbers mean that the frame was saved whole or
        // not at all.
        EXPECT_EQ(Preferences::GetInt("a"), Preferences::GetInt("z"));
        Preferences::Close();
    }
}

TEST_F(PreferencesTest, SetADamagedFileAside)
{
    std::filesystem::create_directories(folder.Path() + "/profile");
    // The two sizes tell the files apart afterwards: the first becomes ".damaged", and the second
    // must not overwrite it and becomes ".damaged2".
    for (const size_t size : {5000, 6000}) {
        // In the second round the new file that replaced the first damaged one is still open, and
        // has to be let go before it is overwritten.
        Preferences::Close();
        std::ofstream(path) << std::string(size, '?');
        Preferences::Open(path);
    }
    Preferences::SetInt("fresh", 1);
    Preferences::Open(path);
    EXPECT_EQ(Preferences::GetInt("fresh"), 1);
    EXPECT_EQ(std::filesystem::file_size(path + ".damaged"), 5000u);
    EXPECT_EQ(std::filesystem::file_size(path + ".damaged2"), 6000u);
}

/// A process of its own that runs `body`, then ends.
class Child {
public:
    // Forks; the child sends what `body` returns through a pipe and ends, while the parent goes on
    // at once and keeps the reading end for `Answer`.
    explicit Child(const std::function<std::string()>& body)
    {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("no pipe");
        id = fork();
        if (id == 0) {
            close(ends[0]);
            std::string answer;
            // An exception must not leave this block, or the child would carry on as a second copy
            // of the test program. It becomes the answer instead, so the caller's comparison shows
            // it.
            try {
                answer = body();
            } catch (const std::exception& fault) {
                answer = std::string("thrown: ") + fault.what();
            }
            // `_exit` skips the exit handlers and the buffered output copied from the parent,
            // which would otherwise run or appear twice.
            _exit(write(ends[1], answer.data(), answer.size()) < 0 ? 1 : 0);
        }
        // Without this the reads in `Answer` would find no end. It also keeps a child forked later
        // from inheriting this writing end.
        close(ends[1]);
        answers = ends[0];
    }

    /// What `body` answered, once it has ended.
    std::string Answer()
    {
        // Reads to the end before waiting: a child whose answer overfills the pipe cannot end
        // until someone reads. Call it once, as it closes the pipe and reaps the child.
        std::string answer;
        char buffer[512];
        for (ssize_t count; (count = read(answers, buffer, sizeof buffer)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(count));
        close(answers);
        waitpid(id, nullptr, 0);
        return answer;
    }

private:
    pid_t id;
    int answers;
};

/// Runs `body` in a child process with mounts of its own, which go with it, and answers what it answered; or nothing
/// when this machine lets no process have mounts of its own.
std::optional<std::string> WithOwnMounts(const std::function<std::string()>& body)
{
    // The child answers a lone line feed when it could not get its own mounts, so no `body` may
    // answer just that.
    const std::string answer = Child([&] {
        // Read before `unshare`, because in a new user namespace without a mapping these calls no
        // longer give the real ids.
        const uid_t user = getuid();
        const gid_t group = getgid();
        bool own = unshare(CLONE_NEWNS) == 0;
        if (!own && unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
            // Without root, be root in a namespace of one's own.
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << user << " 1";
            // Linux takes this mapping from a process without privileges only after "deny" was
            // written to setgroups, so the order matters.
            std::ofstream("/proc/self/gid_map") << "0 " << group << " 1";
            own = true;
        }
        // Mounts made private, down the whole tree, no longer spread to the rest of the machine;
        // only then may `body` mount anything.
        return own && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 ? body() : "\n";
    }).Answer();
    if (answer == "\n")
        return std::nullopt;
    return answer;
}

/// A file system of its own, `kilobytes` large, over the folder.
void MountSmallDisk(const std::string& folder, int kilobytes)
{
    // 512 kilobytes gives the option "size=512k". A failure throws, which `Child` turns into a
    // "thrown: " answer.
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(kilobytes) + "k").c_str()) != 0)
        throw std::runtime_error("cannot mount a small disk");
}

/// With mounts of its own (see `WithOwnMounts`), a profile on a small disk over the folder, which holds a level of 7;
/// then `body`.
std::optional<std::string> OnASmallDisk(
    const std::string& folder, const std::string& path, int kilobytes, const std::function<std::string()>& body)
{
    // The level is set but not flushed, so `body` decides when it reaches the disk.
    return WithOwnMounts([&] {
        MountSmallDisk(folder, kilobytes);
        Preferences::Open(path);
        Preferences::SetInt("Level", 7);
        return body();
    });
}

TEST_F(PreferencesTest, AReadOnlyProfileIsSaidToBeReadOnly)
{
    const std::string& root = folder.Path();
    const std::optional<std::string> said = OnASmallDisk(root, path, 1024, [&] {
        // Closing puts the profile on the disk and lets go of it. Linux refuses to make a file
        // system read-only while a file on it is open for writing.
        Preferences::Close();
        if (mount(nullptr, root.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return std::string("cannot make it read-only");
        std::string said;
        // The first file exists already, the second would need a new folder; each message must
        // name the nearest folder that does exist.
        for (const std::string& file : {path, root + "/new/preferences.db"}) {
            try {
                Preferences::Open(file);
                said += "opened\n";
            } catch (const std::runtime_error& fault) {
                said += fault.what() + std::string("\n");
            }
        }
        return said;
    });
    if (!said)
        GTEST_SKIP() << "this machine lets no test have a read-only disk of its own";
    EXPECT_EQ(*said,
        "cannot open " + path + ": " + root + "/profile is read-only\n" + "cannot open " + root
            + "/new/preferences.db: " + root + " is read-only\n");
}

TEST_F(PreferencesTest, AFullDiskIsToldOnceAndWhatWaitsIsSavedOnceThereIsRoom)
{
    const std::string& root = folder.Path();
    const std::optional<std::string> told = OnASmallDisk(root, path, 512, [&] {
        // Puts the level on the disk while there is still room.
        Preferences::Flush();
        {
            // The inner block closes the stream before the file is removed below, since a removed
            // file that is still open keeps its room.
            std::ofstream filler(root + "/filler", std::ios::binary);
            const std::string block(4096, 'x');
            while (filler << block && filler.flush())
                ;
        }
        const Preferences::SaveTrouble before = Preferences::Trouble();
        // Five flushes fail in a row, but the count of troubles may rise by just one.
        for (int frame = 0; frame < 5; ++frame) {
            Preferences::SetString("Skin" + std::to_string(frame), std::string(20000, 'a'));
            Preferences::Flush();
        }
        const Preferences::SaveTrouble full = Preferences::Trouble();
        std::filesystem::remove(root + "/filler");
        // Must save all that waited. Opening again then reads from the file, so 7 and the 20000
        // letters of the last frame prove that nothing was dropped.
        Preferences::Flush();
        Preferences::Open(path);
        return FormatText("failures {0} while full {1} disk full {2}, kept {3} {4}\n", before.times,
            full.times - before.times, full.isDiskFull, Preferences::GetInt("Level"),
            Preferences::GetString("Skin4").size());
    });
    if (!told)
        GTEST_SKIP() << "this machine lets no test have a small disk of its own";
    EXPECT_EQ(*told, "failures 0 while full 1 disk full True, kept 7 20000\n");
}

TEST_F(PreferencesTest, OfTwoProgramsThatOpenANewFileAtOnceOneHasIt)
{
    // Who wins is chance, so the race is run often, each time in a folder that does not exist yet.
    for (int round = 0; round < 40; ++round) {
        const std::string file = folder.Path() + "/race" + std::to_string(round) + "/preferences.db";
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        const auto program = [&] {
            // Each child drops its copy of the writing end, or the read below would not end when
            // the parent closes its own.
            close(start[1]);
            char go;
            // No byte is ever sent; the read returns when the last writing end is closed, which
            // frees both children together.
            [[maybe_unused]] const ssize_t started = read(start[0], &go, 1);
            try {
                Preferences::Open(file);
                // Held for a moment, as a game that goes on.
                usleep(50'000);
                Preferences::Close();
                return std::string("opened\n");
            } catch (const std::runtime_error& fault) {
                return fault.what() + std::string("\n");
            }
        };
        Child first(program), second(program);
        close(start[0]);
        close(start[1]); // Both go at once.
        const std::string answers = first.Answer() + second.Answer();

        SCOPED_TRACE(answers);
        EXPECT_THAT(answers, HasSubstr("opened"));
        // Both may say "opened" if one closes before the other tries. The empty piece comes after
        // the last line feed.
        for (const std::string& answer : Split(answers, '\n'))
            EXPECT_TRUE(answer.empty() || answer == "opened" || answer.ends_with("is this profile in use?")) << answer;
        // The program that loses must not take a half-made file for a damaged one.
        EXPECT_FALSE(std::filesystem::exists(file + ".damaged"));
    }
}

std::vector<XmlElement> Files(const char* first, const char* second)
{
    // The names turn up in error messages, which the conflict test looks for.
    return {XmlElement::Parse(first, "a.xml"), XmlElement::Parse(second, "b.xml")};
}

TEST(MergedContent, RecordsTakeDefaultsAdditionsAndModels)
{
    const std::vector<GameRecord> records = MergeGameData(Files(
        R"(<GameData><Guns Slot="1"><Zap Damage="1|2\|3"/><Record _key="9 mm" _like="Zap" Slot="2"/></Guns></GameData>)",
        R"(<GameData><Guns><Zap Price="5.9" Slot="1"/></Guns></GameData>)"));
    // "Zap" takes Slot 1 from its group, and "9 mm" copies "Zap" but keeps its own Slot 2. A bar
    // separates lines, while an escaped bar stays a bar.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].GetString("Damage"), "1\n2|3");
    EXPECT_EQ(records[0].GetInt("Slot"), 1);
    EXPECT_EQ(records[1].key, "9 mm");
    EXPECT_EQ(records[1].GetInt("Slot"), 2);
    // The price comes from the second file and still reaches the record modelled on "Zap", so
    // models are applied after merging. 5.9 reads as the whole number 5.
    EXPECT_EQ(records[1].GetInt("Price"), 5);
}

TEST(MergedContent, ConfigurationKeysTakeTheirGroupsSuffix)
{
    // Keys under `Android` get that suffix, keys under `Exact` none. Saying A_="1" twice is no
    // conflict, as the values agree, and each line of a text loses its outer blanks.
    EXPECT_EQ(MergeConfiguration(Files(R"(<Configuration><Android A_="1"><B> x
                                              y </B></Android></Configuration>)",
                  R"(<Configuration><Exact A_="2"/><Android A_="1"/></Configuration>)")),
        (ConfigurationValues{{"A_Android", "1"}, {"BAndroid", "x\ny"}, {"A_", "2"}}));
}

TEST(MergedContent, AConflictNamesBothPlaces)
{
    const auto namesBoth = ThrowsMessage<ContentError>(AllOf(HasSubstr("a.xml:1"), HasSubstr("b.xml:2")));
    const char* gun = "<GameData><G><K f='1'/></G></GameData>";
    EXPECT_THAT([&] { MergeGameData(Files(gun, "<GameData>\n<G><K f='2'/></G></GameData>")); }, namesBoth);
    // Here no value differs; the fault is one key in two groups.
    EXPECT_THAT([&] { MergeGameData(Files(gun, "<GameData>\n<H><K/></H></GameData>")); }, namesBoth);
    EXPECT_THAT(
        [] {
            // `K` under `Android` and `KAndroid` under `Exact` both come out as "KAndroid", with
            // different values.
            MergeConfiguration(Files("<Configuration><Android K='1'/></Configuration>",
                "<Configuration>\n<Exact KAndroid='2'/></Configuration>"));
        },
        namesBoth);
    EXPECT_THAT(
        [] {
            MergeTexts(
                Files("<Texts><T key='1' en='a' zh='b'/></Texts>", "<Texts>\n<T key='1' en='a' zh='c'/></Texts>"));
        },
        namesBoth);
}

TEST(GameData, KeepsItsRecordsWhenAFileIsMalformed)
{
    GameData::Initialize("<GameData><G><Z/><A/></G></GameData>");
    EXPECT_THROW(GameData::Initialize("<html/>"), ContentError);
    // File order, not sorted order; the failed call before it must leave the records as they were.
    EXPECT_THAT(GameData::Keys("G"), testing::ElementsAre("Z", "A"));
    EXPECT_FALSE(GameData::Find("B"));
}

TEST(GameData, AResetGoesBackToTheShippedRecords)
{
    GameData::Initialize("<GameData><G><Z/></G></GameData>");
    GameData::Reset();
    EXPECT_FALSE(GameData::Find("Z"));
    EXPECT_FALSE(GameData::Keys("PlayerGuns").empty());
}

TEST(Texts, FollowTheLanguageAndAReplacedTable)
{
    Tracked listener;
    int changes = 0;
    Texts::Changed().Subscribe(&listener, [&] { ++changes; });
    // A new loader takes effect at `Reload`. In this raw string the line feed is still a backslash
    // and an n, which the table has to turn into one.
    Texts::SetLoader([](auto) { return R"(<Texts><T key="t" en="Wave\n{0}" zh="第{0}波"/></Texts>)"; });
    Texts::Reload();
    EXPECT_EQ(Texts::Format("t", 2), "Wave\n2");
    Texts::SetLanguage("Chinese");
    EXPECT_EQ(Texts::Format("t", 2), "第2波");
    // One change for the reload and one for the language.
    EXPECT_EQ(changes, 2);

    Texts::SetLoader([](auto) { return "not a table"; });
    Texts::Reload();
    ExpectError("no text \"t\"");
    // Unlike `GameData`, a table that cannot be read does not leave the old one in place: the key
    // itself comes back, with an error.
    EXPECT_EQ(Texts::Get("t"), "t");
}

} // namespace
