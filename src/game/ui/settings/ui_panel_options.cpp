/*
 * Runs the settings menu and applies the stored settings. Setup does the applying once, a moment
 * after the object is enabled, while Init only refreshes what the page shows: at the start, on
 * each showing, when the texts change and after a new name. The sliders write their values
 * straight to the preferences. A change of name passes from the checks to a question, then to
 * payment and at last to storage, and it uses the price that Init last put in currentNamePrice.
 */
#include "game/ui/settings/ui_panel_options.h"

#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/extenders.h"
#include "game/core/util/messages.h"
#include "game/core/util/scene_helpers.h"
#include "game/player_data/exchange_w_db.h"
#include "game/shop/shop_purchase_manager.h"
#include "game/social/chat/bad_words_handler.h"
#include "game/social/squads/group_controller.h"
#include "game/ui/messages/question_panel.h"
#include "game/ui/quality/quality_effects_controller.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "platform/audio/sound.h"
#include "platform/base/record.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "platform/render/screen.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/label.h"
#include "platform/widgets/ui_input1.h"

#include <cmath>

namespace {

/// Without anything in brackets and outer blanks; empty when nothing readable is left.
std::string CleanName(std::string_view typed)
{
    const std::string name(Trim(StringExtender::CleanBBCode(typed)));
    // A lone no-break space looks blank on the screen, so it counts as no name.
    return name == "\u00A0" ? "" : name;
}

} // namespace

void UI_PanelOptions::SetResolution(int state)
{
    // The stored full size, as the screen was first seen; the window keeps its own size and shows the lower one.
    const Vec2 full = Preferences::GetVec2("MaxResolution");
    // States other than these fall to 0.6. A full size of 1920 by 1080 becomes 1152 by 648 in
    // state 1 and 768 by 432 in state 2.
    const float factor = state <= 0 ? 1 : state == 2 ? 0.4f : 0.6f;
    Screen::SetRenderSize({std::trunc(full.x * factor), std::trunc(full.y * factor)}, full);
    Events::OnChangeControl();
}

void UI_PanelOptions::ApplyFrameRate() { Time::SetFrameRateCap(Preferences::GetBool("EcoBattary") ? 30 : 60); }

int UI_PanelOptions::GetCurrentNamePrice()
{
    auto prices = TryFromJson<std::vector<int>>(PropManager::GetConfigurationStringByPlatform(RARUDUZE_CHANGE_NAME));
    // An empty list is replaced just like unreadable text, because the lookup below needs at least
    // one price.
    if (!prices || prices->empty()) {
        Log::Info("OPTIONS: Can't deserialize raruduze change name prices!");
        prices = defaultNamePrices;
    }
    const int last = static_cast<int>(prices->size()) - 1;
    // The number of earlier changes, stored under the key "DuelWins", picks the price, and the
    // last price holds for all further changes. With the default list the first change is free,
    // the second costs 10, and the fifth and later ones cost 300.
    return (*prices)[static_cast<std::size_t>(Clamp(Preferences::GetInt(PREFS_NAME_CHANGED), 0, last))];
}

void UI_PanelOptions::SetSound()
{
    Preferences::SetFloat("SoundsF", Clamp01(barSound->Value()));
    Sound::SetVolume(barSound->Value());
}

void UI_PanelOptions::SetSensitivity() { Preferences::SetFloat("Sensitivity", barSens->Value()); }

void UI_PanelOptions::OnChangeNameClick()
{
    const std::string name = CleanName(nameField->Value());
    // The comparison uses the cleaned name, so adding only outer blanks to the current name does
    // not count as a change.
    if (name.empty() || name == GlobalVariables::myName())
        return PropManager::SendGlobalMessage(Texts::Get("1172"), 3);
    if (ApplicationChat::BadWordsHandler::CheckForBadWords(name)) {
        PropManager::SendGlobalMessage(Texts::Get("1049"), 3);
        // Here the field goes back to the current name, whereas the refusal above leaves the typed
        // text in place.
        return nameField->SetValue(GlobalVariables::myName());
    }
    const std::string question = (currentNamePrice == 0 ? Texts::Get("1170") + " " : "") + Texts::Get("1171");
    // The callback holds its own copy of the name, so typing on while the question is open does
    // not alter what gets accepted. The price is not copied; ChangeNameAccepted reads it from
    // currentNamePrice.
    QuestionPanel::Show(question, {}, {}, {}, {this, [this, name] { ChangeNameAccepted(name); }});
}

MenuType UI_PanelOptions::Type() const { return MenuType::Settings; }

void UI_PanelOptions::OnShow() { SetOn(); }

void UI_PanelOptions::SetOn()
{
    ShowPage(options);
    Init();
}

void UI_PanelOptions::Close()
{
    Events::OnChangeControl();
    // An empty reference matches neither page, so both are hidden.
    ShowPage({});
    MenuBase::Close();
}

void UI_PanelOptions::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("labelChangeName", labelChangeName);
    fields.Add("barSens", barSens);
    fields.Add("barSound", barSound);
    fields.Add("nameField", nameField);
    fields.Add("padFlags", padFlags);
    fields.Add("options", options);
    fields.Add("editorButtons", editorButtons);
    fields.Add("version", version);
    fields.Add("newPrices", newPrices);
    fields.Action("OpenEditorButtons", &UI_PanelOptions::OpenEditorButtons);
    fields.Action("SetSound", &UI_PanelOptions::SetSound);
    fields.Action("SetSensitivity", &UI_PanelOptions::SetSensitivity);
    fields.Action("OnChangeNameClick", &UI_PanelOptions::OnChangeNameClick);
    fields.Action("GeneratePrizesJson", &UI_PanelOptions::GeneratePrizesJson);
    fields.Action("SetOn", &UI_PanelOptions::SetOn);
}

void UI_PanelOptions::OnStart()
{
    Init();
    // The flag objects are searched by name, and the one for Russian goes by its English name;
    // other languages are looked up as they are called in the texts.
    const std::string language = Texts::Language() == "Русский" ? "Russian" : Texts::Language();
    PropManager::SelectChildByName(padFlags, language, padFlags->ChildCount(), 1);
    Texts::Changed().Subscribe(this, &UI_PanelOptions::Init);
}

void UI_PanelOptions::OnEnable()
{
    if (!applied)
        Run(Setup());
}

void UI_PanelOptions::GeneratePrizesJson() { resultForRaruduze = ToJson(newPrices); }

Routine UI_PanelOptions::Setup()
{
    // Counted in real time, so a paused or slowed game does not hold it up.
    co_await RealSeconds(0.3);
    // Set only after the wait: a routine cut short before this point leaves OnEnable free to start
    // another.
    applied = true;
    barSens->SetValue(Preferences::GetFloat("Sensitivity", 0.5f));
    // This has to come before SetSound, which takes the volume from the slider and not from the
    // preferences.
    barSound->SetValue(Preferences::GetFloat("SoundsF", 1));
    SetSound();
    QualityEffectsController::LoadLevel();
    MusicContainer::SetMusicEnabled(Preferences::GetBool("SettingsMusic", true));
    ApplyFrameRate();
    SetResolution(Preferences::GetInt("ScreenResolution"));
}

void UI_PanelOptions::Init()
{
    nameField->SetValue(GlobalVariables::myName());
    // During a battle the field takes no clicks, so the name cannot be edited there.
    nameField->Get<HitBox>()->SetEnabled(!ModeController::IsInBattle);
    version->SetText(AppSettings::Get("version"));
    // Kept for the click handler, so the question and the payment use the same price as the label.
    // A price of 0 is not written out, and the label's first child is hidden with it.
    currentNamePrice = GetCurrentNamePrice();
    labelChangeName->SetText(Texts::Get("0075") + (currentNamePrice != 0 ? ": " + ToText(currentNamePrice) : ""));
    labelChangeName->Object().Child(0)->SetActive(currentNamePrice != 0);
}

void UI_PanelOptions::ShowPage(Ref<SceneObject> page) const
{
    options->SetActive(page == options);
    editorButtons->SetActive(page == editorButtons);
}

void UI_PanelOptions::ChangeNameAccepted(const std::string& name)
{
    const Price price = Price::GetPrice(currentNamePrice, Currency::Energy);
    // A free change skips the shop altogether. If Buy does not succeed, nothing is stored and the
    // old name stays.
    if (currentNamePrice == 0
        || ShopPurchaseManager::Buy(
            price, CurrencyLogCategory::CHANGE_NAME, CURRENCY_LOG_NAME, ItemType::CHANGE_NAME, 1))
        BuySuccess(name);
}

void UI_PanelOptions::BuySuccess(const std::string& name)
{
    Log::Info("OPTIONS: OnChangeNameClick proceed...");
    const int changes = Preferences::GetInt(PREFS_NAME_CHANGED) + 1;
    Preferences::SetInt(PREFS_NAME_CHANGED, changes);
    Preferences::SetString("myName", name);
    Log::Info("OPTIONS: nameChanged = {}", changes);
    // Only the keys are handed over, so both values have to be in the preferences before this
    // call.
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({"myName", PREFS_NAME_CHANGED});
    GroupSystem::GroupController::Instance().UpdateMeInGroup(true);
    Events::OnNameChanged(name);
    // Runs after the count has risen, so the label already shows the next price: with the default
    // list, 10 after the first change.
    Init();
}
