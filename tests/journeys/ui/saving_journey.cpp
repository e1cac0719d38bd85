#include "support/journey.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sys/mount.h>

namespace {

/// A disk of its own for one profile, in a mount namespace of the test's own, which the games that it starts share.
class SmallDisk {
public:
    /// Whether this process may have one.
    static bool Possible()
    {
        return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }

    SmallDisk(std::string folder, int kilobytes) : folder(std::move(folder))
    {
        std::filesystem::create_directories(this->folder);
        if (mount("tmpfs", this->folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(kilobytes) + "k").c_str()))
            throw std::runtime_error("cannot mount a small disk on " + this->folder);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() { umount2(folder.c_str(), MNT_DETACH); }

    /// Takes all the room that is left.
    void Fill()
    {
        std::ofstream filler(Filler(), std::ios::binary);
        const std::string block(4096, 'x');
        while (filler << block && filler.flush())
            ;
    }

    void MakeRoom() { std::filesystem::remove(Filler()); }

private:
    std::string Filler() const { return folder + "/filler"; }

    std::string folder;
};

using SavingJourney = Journey;

TEST_F(SavingJourney, AFullDiskIsToldOnceAndWhatWaitedIsSavedOnceThereIsRoom)
{
    if (!SmallDisk::Possible())
        GTEST_SKIP() << "this machine lets no test have a disk of its own";
    SmallDisk disk(folder.Path() + "/profiles/ann", 2048);
    const std::string banner = "GlobalMessage/Text";
    const std::string saying = "The disk is full: nothing more is saved on this device until there is room again.";
    {
        Player player = LaunchIntoGarage();
        player.AllowErrors({"The preferences cannot be saved: database or disk is full"});
        disk.Fill();
        SwitchOffAimingAids(player);
        player.Do("wait text " + banner + " " + saying + "\n wait hidden " + banner);

        // Saving fails on, and is not told again.
        player.Do("click Main/Settings\n click AutoFire/Switch\n tap Escape\n limit 15");
        EXPECT_FALSE(player.Try("wait shown " + banner));
        player.Do("limit 60");
        disk.MakeRoom();
        player.Quit();
    }
    Player again = Launch();
    again.Do("wait scene GaragePlayer");
    EXPECT_EQ(again.Pref("AutoAim"), 0);
}

} // namespace
