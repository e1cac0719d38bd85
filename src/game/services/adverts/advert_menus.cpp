/*
 * Holds two menus that put an advert between the player and the next step. The reminder carries
 * out its parameter, quit or restart, when it is closed, unless the player accepts the advert. The
 * proposition starts the battle on each outcome of the advert, and only an advert watched to its
 * end also switches on the bonus.
 */
#include "game/services/adverts/advert_menus.h"

#include "game/match/finish/finish_panel_base.h"
#include "game/match/panels/exit_battle_panel.h"
#include "game/match/photon_controller.h"
#include "game/services/adverts/advertisement_buff.h"
#include "game/services/adverts/advertising_viewer.h"
#include "game/services/adverts/after_match_ads_controller.h"
#include "platform/base/log.h"

namespace {

// A negative mode, such as -1, starts an offline game; 0 and above join online. Parameter 1 is
// read only online, so an offline caller need not supply it.
void Battle(const MenuParams& params)
{
    const int mode = params.Get<int>(0);
    if (mode < 0)
        Logic::PhotonController::Instance()->StartOfflineGame(mode);
    else
        Logic::PhotonController::Instance()->JoinMap(mode, std::string(), params.Get<bool>(1));
}

} // namespace

void PanelAdsReminder::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Action("OnShowAdsClick", &PanelAdsReminder::OnShowAdsClick);
}

void PanelAdsReminder::Close()
{
    MenuBase::Close();
    if (Params.Get<AdsReminderAction>(0) == AdsReminderAction::QUIT)
        ExitBattlePanel::ExitBattle();
    else
        FinishPanelBase::CallRestart();
}

void PanelAdsReminder::OnShowAdsClick()
{
    if (const Ref<FinishPanelBase> finish = SceneObject::FindComponent<FinishPanelBase>())
        finish->OnShowAdsClick();
    // The base's Close is called on purpose: this class's own would go on to quit or restart and
    // take the finish panel away.
    MenuBase::Close();
}

void AdvPropositionPanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Action("WatchAdvertisement", &AdvPropositionPanel::WatchAdvertisement);
    fields.Action("StraightToBattle", &AdvPropositionPanel::StraightToBattle);
}

void AdvPropositionPanel::WatchAdvertisement()
{
    using namespace Scripts::Advertising;
    // The callbacks hold a copy of the parameters and belong to the process, because the panel is
    // closed while the advert is still pending. `line` is only a view, so it must be given a
    // string that lives on, such as a literal.
    const auto outcome = [this](std::string_view line, bool watched) {
        return Callback<>(Tracked::Process(), [params = Params, line, watched] {
            if (!watched) {
                Battle(params);
                return Log::Info(line);
            }
            Log::Info(line);
            // The bonus is set before the battle is started.
            AdvertisementBuff::AdvertisementWatched();
            Battle(params);
        });
    };
    AdvertisingViewer::Singleton()->PrepareToShow(AdViewCategory::MATCH_START, outcome("Реклама показана", true),
        outcome("Реклама не досмотрена", false), outcome("Ошибка показа рекламы", false));
    Close();
}

void AdvPropositionPanel::StraightToBattle()
{
    Close();
    Battle(Params);
}
