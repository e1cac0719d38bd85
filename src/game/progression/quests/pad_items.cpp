/*
 * Fills the cards of the quest panel and answers their buttons. Init stores the number and the
 * quest, then UpdateItem draws the parts that the cards share and leaves the rest to the ShowState
 * of the concrete card. GetClick calls Collect, which in most cards passes the claim to
 * SoftTaskController, and then notifies TaskPad. The cards read progress and reward straight from
 * the shared quest record, so a change to it shows only after another UpdateItem.
 */
#include "game/progression/quests/pad_items.h"

#include "game/core/mode_controller.h"
#include "game/core/util/scene_helpers.h"
#include "game/match/photon_controller.h"
#include "game/progression/quests/task_kinds.h"
#include "game/progression/quests/task_panel.h"
#include "game/rewards/prize.h"
#include "game/services/adverts/advertising_viewer.h"
#include "game/shop/sales/user_item_sale.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "platform/base/random.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/layers.h"
#include "platform/scene/scenes.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

#include <algorithm>

using Logic::PhotonController;
using SoftTasks::SoftTaskController;

namespace {

// The number of the place is the index, so the sixteen keys must stay in the order of QuestPlace:
// MapEditor is 5 and takes "0859". A place without a key would read past the end.
std::string GoToText(QuestPlace place)
{
    constexpr const char* localizeQuest[] = {"0071", "0374", "0090", "0811", "1007", "0859", "0021", "0858", "0605",
        "0447", "0090", "0090", "0090", "0090", "0090", "0850"};
    const std::string text = Texts::Get(localizeQuest[static_cast<int>(place)]);
    return place == QuestPlace::Chest ? Replace(text, "x", "") : text;
}

// The sign of the mode chooses the way in: -3 prepares an offline game, 4 joins an online map, and
// 0 does nothing. The custom map flag reaches only the online branch.
void Play(int mode, bool customMaps = false)
{
    if (mode < 0)
        PhotonController::Instance()->PrepareOfflineGame(mode);
    else if (mode > 0)
        PhotonController::Instance()->JoinMap(mode, customMaps);
}

void HostOwnMap()
{
    const int mode = ModeRestrictController::GetRandomBasicOnlineMode();
    if (mode == 0)
        return;
    ModeController::SetModeGame(mode);
    PhotonController::Instance()->CreateRoom("Builder", 10, Texts::Get("0639") + ToText(Random::Range(0, 1000)), "");
}

void OpenMapEditor()
{
    // Both settings come before the load, so they are in place when the new scene starts.
    ModeController::SetModeGame(GameMode::BuilderMode);
    UI::LoadingMenuController::SetLoadingBetweenScenes(true);
    Scenes::Load("Builder");
}

} // namespace

void PadItem::Describe(Fields& fields)
{
    fields.Add("_header", _header);
    fields.Add("_block", _block);
    fields.Add("_buttonGet", _buttonGet);
    fields.Add("_done", _done);
    fields.Add("_texture", _texture);
    fields.Add("_progress", _progress);
    fields.Add("_prise", _prise);
    fields.Action("GetClick", &PadItem::GetClick);
}

void PadItem::Init(int position, SoftTasks::Quest quest)
{
    numQuest = position + 1;
    _quest = std::move(quest);
    UpdateItem();
}

void PadItem::UpdateItem()
{
    _texture->SetTexture(_quest->GetTexture());
    _prise->SetText("x" + ToText(_quest->rewardCount));
    _prise->Object().SetActive(_quest->rewardCount > 1);
    if (_progress) {
        // The casts keep the fraction, as 3 of 4 in whole numbers would give 0 instead of 0.75.
        // The lower bound of 1 keeps a target of 0 from dividing by zero.
        const float share =
            static_cast<float>(_quest->progressCurrent) / static_cast<float>(std::max(_quest->progressWin, 1));
        _progress->FindChild("Fill")->Get<Sprite>()->SetFill(share);
        _progress->GetInChildren<Label>(Inactive::Include)
            ->SetText(FormatText("{0}/{1}", _quest->progressCurrent, _quest->progressWin));
    }
    if (_done)
        _done->SetActive(!_quest->activated);
    // After the shared parts, because a card may overrule them: the marathon card takes away the
    // picture set above when it shows a skin, and TasksItem may hide the bar that was just filled.
    ShowState();
}

void PadItem::GetClick()
{
    // The claim comes first, so that whatever TaskPad refreshes reads the data after it. A refused
    // claim still sends the update.
    Collect();
    TaskPad::OnUpdatePad();
}

void MarathonItem::ShowState()
{
    const int day = TaskPanel::currentDay();
    _header->SetText(ToText(numQuest) + " " + Texts::Get("1005"));
    // On day 3, card 3 is gold, card 2 dark and card 4 plain; card 4 is also blocked by the next
    // line.
    Object().Get<Sprite>()->SetSprite(numQuest == day ? "card_gold" : numQuest < day ? "card_dark" : "card");
    _block->SetActive(numQuest > day);
    // Every day keeps its button; only today's, until it is taken, can be pressed.
    _buttonGet->SetActive(true);
    _buttonGet->Get<Button>()->SetInteractable(numQuest == day && _quest->activated);

    const PrizeType kind = _quest->prizeType;
    forItemSale->SetActive(kind == PrizeType::OFFER_GUN || kind == PrizeType::OFFER_ARMOR);
    forItemSale->GetInChildren<Label>(Inactive::Include)->SetText(ItemSale::UserItemSale::GetDecorationText());
    // Undoes what ShowSkin may have left from an earlier update; the branch below switches the
    // dummy on again if the prize is a skin.
    skinDummy->SetActive(false);
    _texture->Object().SetActive(true);
    // Without a count beneath it, the prize takes a little more of the card.
    _texture->Object().SetLocalScale(Vec3(_quest->rewardCount > 1 ? 1 : 1.1f));
    if (kind == PrizeType::SKIN)
        ShowSkin(_quest->prizeId);
}

void MarathonItem::Describe(Fields& fields)
{
    PadItem::Describe(fields);
    fields.Add("forItemSale", forItemSale);
    fields.Add("skinDummy", skinDummy);
}

void MarathonItem::ShowSkin(const std::string& skinId) const
{
    // Among the widgets, the interface's camera draws the models of its own layer.
    PropManager::SetLayerRecursively(skinDummy, Layers::Find("UI"));
    if (const std::shared_ptr<Material> skin = Material::Find("Skins/" + skinId)) {
        for (const Ref<Renderer>& renderer : skinDummy->GetAllInChildren<Renderer>(Inactive::Include))
            renderer->material = skin;
    }
    skinDummy->SetActive(true);
    _texture->SetTexture(nullptr);
    _texture->Object().SetActive(false);
}

// Sends no id: the controller pays the day that it counts as current itself. That fits because
// ShowState lets only the current day's button be pressed.
void MarathonItem::Collect() const { SoftTaskController::Instance().GetMarathonTaskReward(); }

void TasksItem::Describe(Fields& fields)
{
    PadItem::Describe(fields);
    fields.Add("_buttonMode", _buttonMode);
    fields.Action("ModeClick", &TasksItem::ModeClick);
}

void TasksItem::ShowState()
{
    _header->SetText(_quest->GetLocalizedTitle());
    _progress->SetActive(_quest->progressWin >= 2);
    // Exactly one of the two buttons shows: the reward once the target is reached, before that the
    // way to the quest.
    _buttonGet->SetActive(_quest->IsReady());
    _buttonMode->SetActive(!_quest->IsReady());
    _buttonMode->GetInChildren<Label>(Inactive::Include)->SetText(GoToText(_quest->GetPadType()));
}

void TasksItem::Collect() const { SoftTaskController::Instance().GetMainTaskReward(_quest->id); }

void TasksItem::ModeClick()
{
    using namespace ModeRestrictController;
    using MenuEvents::OpenMenuEvent;
    switch (_quest->GetPadType()) {
    case QuestPlace::Shop: return OpenMenuEvent(MenuType::Shop, MenuParams::Of("Guns", ""));
    case QuestPlace::BattleRoyaleShop: return OpenMenuEvent(MenuType::Shop, MenuParams::Of("BattleRoyal", ""));
    case QuestPlace::Bank: return OpenMenuEvent(MenuType::Bank);
    case QuestPlace::Chest: return OpenMenuEvent(MenuType::Chests);
    case QuestPlace::Setting: return OpenMenuEvent(MenuType::Settings);
    case QuestPlace::Craft: return OpenMenuEvent(MenuType::Craft);
    case QuestPlace::BattleRoyale: return OpenMenuEvent(MenuType::BattleRoyaleStart);
    case QuestPlace::MapEditor: return OpenMapEditor();
    case QuestPlace::Arena:
    case QuestPlace::BattleArena: return Play(static_cast<int>(GameMode::Arena));
    case QuestPlace::OnlineBattle: return Play(GetRandomBasicOnlineMode());
    case QuestPlace::CustomMapsBattle: return Play(GetRandomBasicOnlineMode(), true);
    case QuestPlace::MyMapBattle: return HostOwnMap();
    // The list mixes both signs, so Play may prepare an offline game or join an online one,
    // depending on the mode drawn.
    case QuestPlace::Battle: return Play(GetRandomAvailableMode({-5, -3, -2, 4, 6, 7}));
    case QuestPlace::Web:
        if (const auto web = std::dynamic_pointer_cast<SoftTasks::GoToWeb>(_quest))
            SoftTasks::Report(SoftTasks::SoftTask::Type::GoToWeb, 1, {web->url});
        return;
    case QuestPlace::Stamina: return;
    }
}

void DailyItem::Describe(Fields& fields)
{
    PadItem::Describe(fields);
    fields.Add("_buttonChange", _buttonChange);
    fields.Action("ReplaceDailyTask", &DailyItem::ReplaceDailyTask);
}

void DailyItem::ShowState()
{
    _header->SetText(_quest->GetLocalizedTitle());
    // Three states follow from these lines. At 2 of 5 the quest can be exchanged; at 5 of 5 it is
    // blocked and the reward button shows; once the reward is taken, only the block remains.
    _buttonChange->SetActive(_quest->activated && !_quest->IsReady());
    _buttonGet->SetActive(_quest->IsRewardWaiting());
    _block->SetActive(_quest->IsReady());
}

void DailyItem::Collect() const { SoftTaskController::Instance().GetDailyTaskReward(_quest->id); }

void DailyItem::ReplaceDailyTask()
{
    // Copies the id instead of holding the card, so the callback does not depend on the card still
    // existing or still showing the same quest when it runs.
    const auto replace = [id = _quest->id] {
        SoftTaskController::Instance().ReplaceDailyTask(id);
        TaskPad::OnUpdatePad();
    };
    using namespace Scripts::Advertising;
    AdvertisingViewer::Singleton()->PrepareToShow(AdViewCategory::SWITCH_MISSION, {Tracked::Process(), replace});
}

void BlockItem::Describe(Fields& fields)
{
    PadItem::Describe(fields);
    fields.Add("selector", selector);
}

void BlockItem::ShowState()
{
    const SoftTaskController::Data& data = SoftTaskController::Instance().data;
    const bool dayIsDone = std::ranges::none_of(data.dailyTasks, &SoftTasks::SoftTask::activated);
    _header->SetText(ToText(numQuest) + " " + Texts::Get("0475"));
    // With 2 completed blocks the selector marks card 3 while a daily quest still has its reward
    // to give, and card 2 when none has. If the count rises to 3 with the last reward, the mark
    // therefore stays on card 3.
    selector->SetActive(numQuest == data.completedDailyBlocks + (dayIsDone ? 0 : 1));
    _texture->SetAlpha(_quest->activated ? 1 : 0.5f);
}
