/*
 * Writes the preferences that the game starts from. SetStart notes the screen size and settles the
 * quality level, and keeps a quality that is already stored. SetStartPlayerPrefs, in contrast,
 * overwrites progress, settings and skin with a new player's values.
 */
#include "game/core/start/prefs_control.h"

#include "game/core/config/config_readers.h"
#include "game/player_data/db_catalog.h"
#include "game/player_data/migrations.h"
#include "game/ui/quality/quality_effects_controller.h"
#include "platform/base/random.h"
#include "platform/render/screen.h"
#include "platform/sdk/device.h"
#include "platform/storage/preferences.h"

void PrefsControl::OnCreate()
{
    SingletonMonoBehavior::OnCreate();
    SetStart();
}

void PrefsControl::SetStart()
{
    Preferences::SetVec2("MaxResolution", Screen::Size());
    SetQuality();
}

// Whole division, then a limit: off iOS, 1499 MB gives 0, 2048 gives 1, and 8192 gives 5, cut to
// 2. On iOS, 2048 / 970 gives 2.
int PrefsControl::QualityForMemory(int megabytes, bool ios) { return Clamp(megabytes / (ios ? 970 : 1500), 0, 2); }

void PrefsControl::SetQuality()
{
    if (!Preferences::HasKey("EffectsQuality")) {
        const int memory = Device::MemoryMegabytes();
        Log::Info("systemMemorySize = {}", memory);
        Preferences::SetInt(
            "EffectsQuality", QualityForMemory(memory, Device::CurrentPlatform() == Device::Platform::Ios));
    }
    // The range here goes up to 3, one above the automatic choice, so the highest level can only
    // come from a stored value. Anything outside the range is cut to its nearest end.
    QualityEffectsController::currentQualityLevel =
        static_cast<QualityEffectsController::QualityLevel>(Clamp(Preferences::GetInt("EffectsQuality"), 0, 3));
}

void PrefsControl::SetStartPlayerPrefs()
{
    Preferences::SetInt("BRTrainingCraft", 0);
    Preferences::SetInt("BRTrainingBuild", 0);
    Preferences::SetString("BattleRoyale", "");
    Preferences::SetFloat("BattleRoyaleChance", 1);
    Preferences::SetString("BattleRoyaleEquip", "");
    Preferences::SetString("BattleRoyaleGunSets", "");
    SetDefaultSettings();
    SetupGender();
    GemsMigration::SaveMigration();
}

// Overwrites without looking for stored values, so a call also discards what the player has
// chosen.
void PrefsControl::SetDefaultSettings()
{
    Preferences::SetBool("AudioChat", true);
    Preferences::SetBool("AutoFire", true);
    Preferences::SetBool("AutoAim", true);
    Preferences::SetBool("SettingsMusic", true);
    Preferences::SetInt("GlobalChat", 1);
    Preferences::SetFloat("Sensitivity", 0.5f);
    Preferences::SetFloat("SoundsF", 1);
    Preferences::SetBool("HideJoystick", false);
}

void PrefsControl::SetupGender()
{
    Log::Info("SetupGender");
    if (!Preferences::HasKey("Gender"))
        Preferences::SetInt("Gender", 0);
    const int skinCount = static_cast<int>(SynchronizationDb::DbCatalog::GetCatalog("Skins").size());
    // With five catalogue entries this removes Hasskin1 to Hasskin4. It must run before the
    // starter skin is granted below, or it could take that one away again.
    for (int i = 1; i < skinCount; ++i)
        Preferences::DeleteKey(fmt::format("Hasskin{}", i));

    // The starter skins are 1 and 3 for gender 0, and 2 and 4 for the other.
    const int first = Preferences::GetInt("Gender") == 0 ? 1 : 2;
    // Range gives 0 or 1 here, so gender 0 gets 1 + 0 = 1 or 1 + 2 = 3, and the other gets 2 or 4.
    const std::string skin = fmt::format("skin{}", first + 2 * Random::Range(0, 2));
    Preferences::SetString("Skin", skin);
    Preferences::SetBool("Has" + skin, true);
    Log::Info("SetupGender success {}", skin);
}

void PrefsControl::DeleteAll()
{
    Preferences::DeleteAll();
    Log::Info("All prefs <b>deleted!</b>");
}

int PrefsControl::GetHPbyLevel(int) { return PropManager::GetConfigInt("StartXP"); }
