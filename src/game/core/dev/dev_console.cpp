/*
 * Runs the developer console, a scene that F10 opens from the garage while GlobalVariables::debug
 * is on. The tweak screen copies the player's balances, levels, rating and the server's date into
 * its input fields at the start. The commands for balances, levels and rating then parse those
 * fields and pass the number to the matching currency, preference or controller. The smaller
 * components show the rewards of a level, switch VIP, choose an ad and print the offer
 * preferences.
 */
#include "game/core/dev/dev_console.h"

#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/loading/first_start.h"
#include "game/core/time/server_date_time.h"
#include "game/core/util/scene_helpers.h"
#include "game/core/util/waiting.h"
#include "game/data_layer/transport_settings.h"
#include "game/match/rating_controller.h"
#include "game/player_data/exchange_w_db.h"
#include "game/progression/levels/level_controller.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/rewards/vip/vip_controller.h"
#include "game/services/notifications/notification_controller.h"
#include "game/shop/currency.h"
#include "platform/input/input.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/ui_input1.h"

using Source::Ambervale::Scripts::FirstStart;

namespace {

// Text that is not a whole number leaves the balance as it was. The number is handed over as the
// new balance, not as a difference from the old one.
void SetBalance(Currency& currency, std::string_view text)
{
    if (const std::optional<int> balance = TryParseInt(text))
        currency.SetUserBalance(*balance);
}

// Leaves the calendar rules to DateTime's constructor, which reports an impossible date by
// throwing std::out_of_range; the built value itself is dropped. Any other exception passes
// through.
bool DateExists(int year, int month, int day)
{
    try {
        DateTime(year, month, day);
        return true;
    } catch (const std::out_of_range&) {
        return false;
    }
}

// A non-empty argument wins over the input field, so one setter serves both callers that pass a
// value and those that leave it to the field. The result is a reference and `given` belongs to the
// calling setter, so it has to be used before that setter returns.
const std::string& GivenOrTyped(const std::string& given, Ref<UIInput1> input)
{
    return given.empty() ? input->Value() : given;
}

} // namespace

void DevConsoleKey::OnUpdate()
{
    if (!GlobalVariables::debug || !Input::KeyDown(KeyCode::F10))
        return;
    // The key works as a toggle between the garage and the console. In any other scene neither
    // branch applies and the key does nothing.
    if (GlobalVariables::InGaragePlayer())
        Scenes::Load("DevConsole");
    else if (Scenes::ActiveName() == "DevConsole")
        Scenes::Load("GaragePlayer");
}

void UI_Console::Describe(Fields& fields)
{
    fields.Add("NumID", NumID);
    fields.Add("NumIP", NumIP);
    fields.Action("GoPadGeneral", &UI_Console::GoPadGeneral);
    fields.Action("GoPadAccount", &UI_Console::GoPadAccount);
    fields.Action("GoPadOther", &UI_Console::GoPadOther);
    fields.Action("GoPadOffers", &UI_Console::GoPadOffers);
    fields.Action("GoPadServerData", &UI_Console::GoPadServerData);
    fields.Action("GoPadLevelUp", &UI_Console::GoPadLevelUp);
    fields.Action("CreateNewAccount", &UI_Console::CreateNewAccount);
}

void UI_Console::ShowPad(int number) { PropManager::SelectChildByNumber(&Object(), number, 6); }

void UI_Console::GoPadServerData()
{
    ShowPad(4);
    // The fields are filled on each opening of the pad, so they show the user id and host in use
    // at that moment.
    NumID->SetText(ToText(Transport::Settings::Go::MyUserId()));
    NumIP->SetText(Transport::Settings::Go::WebHost());
}

void UI_Console::CreateNewAccount()
{
    // The reset has to come first; run afterwards, it could wipe what the training has stored.
    FirstStart::ResetPreferences();
    FirstStart::StartTraining();
}

void DevConsole_Tweaks::TimeBlock::Describe(Fields& fields)
{
    fields.Add("inputDay", inputDay);
    fields.Add("inputMonth", inputMonth);
    fields.Add("inputYear", inputYear);
}

void DevConsole_Tweaks::Describe(Fields& fields)
{
    fields.Add("labelSetKeys", labelSetKeys);
    fields.Add("labelVipLevel", labelVipLevel);
    fields.Add("labelVipPoints", labelVipPoints);
    fields.Add("labelRating", labelRating);
    fields.Add("inputCoins", inputCoins);
    fields.Add("inputGems", inputGems);
    fields.Add("inputLevel", inputLevel);
    fields.Add("inputExp", inputExp);
    fields.Add("timeBlock", timeBlock);
    fields.Add("radioButtons", radioButtons);
    fields.Action("SetKeys", &DevConsole_Tweaks::SetKeys);
    fields.Action("SetCoins", &DevConsole_Tweaks::SetCoins);
    fields.Action("SetGems", &DevConsole_Tweaks::SetGems);
    fields.Action("SetExp", &DevConsole_Tweaks::SetExp);
    fields.Action("SetLevel", &DevConsole_Tweaks::SetLevel);
    fields.Action("SetVipPoints", &DevConsole_Tweaks::SetVipPoints);
    fields.Action("SetVipLevel", &DevConsole_Tweaks::SetVipLevel);
    fields.Action("SetPlayerRating", &DevConsole_Tweaks::SetPlayerRating);
    fields.Action("SendToServer", &DevConsole_Tweaks::SendToServer);
    fields.Action("StartTraining", &DevConsole_Tweaks::StartTraining);
    fields.Action("SetTestTime", &DevConsole_Tweaks::SetTestTime);
    fields.Action("AddTestNotification", &DevConsole_Tweaks::AddTestNotification);
    fields.Action("RemoveNotification", &DevConsole_Tweaks::RemoveNotification);
}

// Fills the fields once, so a value that changes later is not shown until the screen starts again.
// Running a setter on an untouched field writes back the value read here.
void DevConsole_Tweaks::OnStart()
{
    labelSetKeys->SetValue(ToText(Currency::Key.GetUserBalance()));
    // The VIP level and, further down, the player's level are plain preferences, while the points
    // and experience beside them are currency balances.
    labelVipLevel->SetValue(ToText(Preferences::GetInt("VipLevel")));
    labelVipPoints->SetValue(ToText(Currency::VipPoints.GetUserBalance()));
    labelRating->SetValue(ToText(RatingController::Instance().PlayerRating()));
    timeBlock.inputDay->SetValue(ToText(GetServerDateTime::dtm.Day()));
    timeBlock.inputMonth->SetValue(ToText(GetServerDateTime::dtm.Month()));
    timeBlock.inputYear->SetValue(ToText(GetServerDateTime::dtm.Year()));
    inputCoins->SetValue(ToText(Currency::Coins.GetUserBalance()));
    // The gems field shows the balance of Currency::Energy, the same one that SetGems writes.
    inputGems->SetValue(ToText(Currency::Energy.GetUserBalance()));
    inputExp->SetValue(ToText(Currency::Experience.GetUserBalance()));
    inputLevel->SetValue(ToText(Preferences::GetInt("Level")));
}

void DevConsole_Tweaks::SetKeys() { SetBalance(Currency::Key, labelSetKeys->Value()); }
void DevConsole_Tweaks::SetCoins() { SetBalance(Currency::Coins, inputCoins->Value()); }
void DevConsole_Tweaks::SetGems() { SetBalance(Currency::Energy, inputGems->Value()); }
void DevConsole_Tweaks::SetExp() { SetBalance(Currency::Experience, inputExp->Value()); }

void DevConsole_Tweaks::SetVipPoints(std::string newPointsStr)
{
    // An empty argument means that the number is taken from the field on screen.
    SetBalance(Currency::VipPoints, GivenOrTyped(newPointsStr, labelVipPoints));
}

void DevConsole_Tweaks::SetLevel()
{
    if (const std::optional<int> level = TryParseInt(inputLevel->Value())) {
        // The upload is given the key and not the value, so the preference must be written before
        // it. Text that is not a number skips both steps.
        Preferences::SetInt("Level", *level);
        DataTransfer::ExchangeWDb::SendPrefsUserToDB({"Level"});
    }
}

void DevConsole_Tweaks::SetVipLevel(std::string newLevelStr)
{
    // The level goes through VipController instead of being written straight to the "VipLevel"
    // preference that OnStart displays.
    if (const std::optional<int> level = TryParseInt(GivenOrTyped(newLevelStr, labelVipLevel)))
        VipSystem::VipController::Instance().SetLevel(*level);
}

void DevConsole_Tweaks::SetPlayerRating(std::string newPointsStr)
{
    if (const std::optional<int> rating = TryParseInt(GivenOrTyped(newPointsStr, labelRating)))
        RatingController::Instance().SetRatingDebug(*rating);
}

void DevConsole_Tweaks::SendToServer()
{
    // Called without a list of keys, unlike in SetLevel, which names "Level" alone. The upload is
    // requested before the console scene is left.
    DataTransfer::ExchangeWDb::SendPrefsUserToDB();
    Scenes::Load("GaragePlayer");
}

void DevConsole_Tweaks::StartTraining()
{
    // Resets like CreateNewAccount, but then loads the training scene directly instead of calling
    // FirstStart::StartTraining.
    FirstStart::ResetPreferences();
    Scenes::Load("Training");
}

void DevConsole_Tweaks::SetTestTime()
{
    const std::optional<int> year = TryParseInt(timeBlock.inputYear->Value());
    const std::optional<int> month = TryParseInt(timeBlock.inputMonth->Value());
    const std::optional<int> day = TryParseInt(timeBlock.inputDay->Value());
    // The order of the tests matters: the three optionals are dereferenced only once all are known
    // to hold a number. An unreadable part or a date such as 30 February ends the command with
    // nothing changed.
    if (!year || !month || !day || !DateExists(*year, *month, *day))
        return;
    GetServerDateTime::Instance()->ForceServerTime();
    SoftTasks::SoftTaskController::ReloadAll();
}

void DevConsole_Tweaks::AddTestNotification()
{
    using namespace NotificationController;
    NotificationController::SendNotification(
        NotificationType::TEST_NOTIFICATION, "TEST NOTIFY", "Hi here is test notification", 15);
}

void DevConsole_Tweaks::RemoveNotification()
{
    // Cancelling goes by type, so this matches what AddTestNotification sends and needs no stored
    // handle.
    NotificationController::CancelNotification(NotificationController::NotificationType::TEST_NOTIFICATION);
}

void DevConsole::LevelUpBlock::Describe(Fields& fields)
{
    fields.Add("level", level);
    fields.Add("labelLevel", labelLevel);
    fields.Add("labelExp", labelExp);
    fields.Add("labelCoins", labelCoins);
    fields.Add("labelGems", labelGems);
}

// The texts are worked out once from `level`, which has to be set before the start; level 5 is
// headed "Lvl 5". The experience and rewards come from LevelController, so the block holds no
// table of its own.
void DevConsole::LevelUpBlock::OnStart()
{
    labelLevel->SetText("Lvl " + ToText(level));
    labelExp->SetText(ToText(LevelController::GetExpByLevel(level)));
    labelCoins->SetText(ToText(LevelController::GetRewardCoinsByLevel(level)));
    labelGems->SetText(ToText(LevelController::GetRewardGemsByLevel(level)));
}

void DevVipButton::Describe(Fields& fields)
{
    fields.Add("buttonLabel", buttonLabel);
    fields.Add("button", button);
}

// The subscription lasts from OnEnable to OnDisable, which removes it by the same owner. Without
// that removal the event would go on calling a button that is disabled or gone.
void DevVipButton::OnEnable() { Events::onVipStatusUpdated.Subscribe(this, &DevVipButton::Refresh); }
void DevVipButton::OnDisable() { Events::onVipStatusUpdated.Unsubscribe(this); }

void DevVipButton::Refresh()
{
    const bool vip = VipSystem::VipController::Instance().IsVip();
    // Label and click action are set together from one reading of the VIP state, so they cannot
    // disagree. The label names what a click will do: with VIP active it reads "Turn Off VIP" and
    // the click calls VipOff.
    const auto show = [this, vip] {
        buttonLabel->SetText(vip ? "Turn Off VIP" : "Turn On Vip");
        button->onClick.Set(this, [this, vip] { vip ? VipOff() : VipOn(); });
    };
    // The change is handed to WaitWhile along with this component, not applied directly, so code
    // after Refresh must not count on the new label being there.
    Run(PropManager::WaitWhile({this, show}));
}

void SelectVideoAdConsole::Describe(Fields& fields)
{
    fields.Add("myPopup", myPopup);
    fields.Action("SetAd", &SelectVideoAdConsole::SetAd);
}

void SelectVideoAdConsole::OnStart()
{
    // Without a saved choice the popup keeps the value it already has.
    if (Preferences::HasKey("CurrentAd"))
        myPopup->SetValue(Preferences::GetString("CurrentAd"));
}

// Stored as text under the key that OnStart reads, so the choice is there again when the console
// is next opened.
void SelectVideoAdConsole::SetAd() { Preferences::SetString("CurrentAd", myPopup->Value()); }

void Temp_label::OnUpdate()
{
    std::vector<std::string> lines;
    // The loop variable is a std::string because `key + ": "` would not compile with the bare
    // literals of the list.
    for (const std::string key : {"OfferHistory", "OfferState", "OfferLimit", "OfferStart"}) {
        const std::optional<std::string> value = Preferences::AsText(key);
        // A missing key still gets its line, such as "OfferState: There is no OfferState", so the
        // label has four entries in a fixed order.
        lines.push_back(key + ": " + value.value_or("There is no " + key));
    }
    Get<Label>()->SetText(Join(lines, "\n"));
}
