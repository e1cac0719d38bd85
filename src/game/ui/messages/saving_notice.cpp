/*
 * Compares the preferences' count of failures with the last one told on each receive phase, and
 * sends a banner message when they differ.
 */
#include "game/ui/messages/saving_notice.h"

#include "game/core/util/messages.h"
#include "game/ui/messages/global_message.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"

void SavingNotice::Watch() { World::Use<SavingNotice>(); }

void SavingNotice::OnPhase(Phase phase)
{
    // Returning before `told` changes keeps the news until a banner can show it.
    if (phase != Phase::Receive || !GlobalMessage::instance || Scenes::IsLoading())
        return;
    const Preferences::SaveTrouble trouble = Preferences::Trouble();
    if (trouble.times == told)
        return;
    told = trouble.times;
    PropManager::SendGlobalMessage(Texts::Get(trouble.isDiskFull ? "Saving_DiskFull" : "Saving_Failed"), shownSeconds);
}
