/*
 * Runs the upgrade menu of one item: it shows the next step and its price, buys it and plays the
 * effects. Opening first settles one owed upgrade, then chooses the item, and only then draws, so
 * the granted level is already on screen. Refresh derives the whole display from ShopGoods and the
 * migration's state, and must run after each change of level.
 */
#include "game/shop/menu/modification_panel.h"

#include "game/player_data/migrations.h"
#include "game/shop/menu/item_figures.h"
#include "game/shop/menu/shop_slot.h"
#include "game/shop/shop_goods.h"
#include "platform/audio/sound.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/tween.h"

namespace Modification {
namespace {

/// The item that got it; null when none was owed.
ShopItemPtr GrantOwedUpgrade()
{
    if (!ModificationMigration::IsMigrationActiv())
        return nullptr;
    // The pointer is copied before the entry is popped, and the entry is gone before the grant, so
    // one entry yields one upgrade.
    const ShopItemPtr owed = ModificationMigration::OldUpgradeItems.front().first;
    ModificationMigration::OldUpgradeItems.pop_front();
    ShopGoods::GrantUpgrade(*owed);
    return owed;
}

} // namespace

void ModificationPanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("title", title);
    fields.Add("step", step);
    fields.Add("notice", notice);
    fields.Add("price", price);
    fields.Add("picture", picture);
    fields.Add("stars", stars);
    fields.Add("figures", figures);
    fields.Add("button", button);
    fields.Add("flash", flash);
    fields.Action("Upgrade", &ModificationPanel::Upgrade);
}

void ModificationPanel::OnShow()
{
    const ShopItemPtr owed = GrantOwedUpgrade();
    // A key in the parameters decides the item; without one, the menu shows the item that was just
    // granted its upgrade. With neither there is nothing to show and it closes.
    item = Params.Has<std::string>(0) ? ItemLoader::Find(Params.Get<std::string>(0)) : owed;
    if (!item)
        return Close();
    Refresh();
    // The granted upgrade may belong to another item than the one on display, and then no effect
    // is played.
    if (owed && owed->ItemId == item->ItemId)
        Celebrate();
}

// With three upgrades owed, opening, closing and opening again hands out all three.
void ModificationPanel::OnHide() { GrantOwedUpgrade(); }

void ModificationPanel::Refresh() const
{
    const int level = ShopGoods::UpgradeLevel(*item);
    const std::optional<ShopGoods::Upgrade> next = ShopGoods::NextUpgrade(*item);
    const bool open = next && ModificationMigration::IsStepOpen(level, item->ItemId);

    title->SetText(ShopItem::TitleOf(item->ItemId));
    picture->SetTexture(item->Icon());
    stars->Show(*item);
    // At the top level both levels are the same, so the figures show no gain.
    figures->Show(*item, level, next ? next->level : level);
    step->SetText(next ? Texts::Format("shop.upgrade.step", next->level, ShopGoods::UpgradeCount(*item)) : "");
    button->SetActive(open);
    // The button and the notice take turns: the notice gives the opening level of a locked step,
    // or says that the item is at its top.
    notice->Object().SetActive(!open);
    notice->SetText(next ? Texts::Format("shop.opensAt", next->openLevel) : Texts::Get("shop.upgrade.top"));
    notice->SetIcon(next ? "lock" : "star");
    if (next)
        ShowPrice(*price, next->price);
}

void ModificationPanel::Upgrade()
{
    // The time is tested first, so a click within the pause never reaches the purchase. A refused
    // purchase starts no pause.
    if (Time::Real() < busyUntil || !ShopGoods::BuyUpgrade(*item))
        return;
    busyUntil = Time::Real() + 0.6;
    Refresh();
    Celebrate();
}

void ModificationPanel::Celebrate()
{
    Sound::Play(SoundClip::Get("upgrade"));
    flash->Get<Widget>()->SetAlpha(1);
    TweenAlpha::Begin(flash, 0.9f, 0, Ease::Out);
    // Scale and alpha are set to their peak before the tweens begin, so a repeated upgrade starts
    // the effect afresh. The pop takes 0.5 seconds, within the 0.6 second pause of Upgrade.
    for (const Ref<SceneObject>& popped : {Ref<SceneObject>(&picture->Object()), Ref<SceneObject>(&stars->Object())}) {
        popped->SetLocalScale(Vec3(1.4f));
        TweenScale::Begin(popped, 0.5f, Vec3(1), Ease::Back);
    }
}

} // namespace Modification
