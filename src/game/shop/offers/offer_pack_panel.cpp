/*
 * Fills one menu in two ways: as an offer, with the prints of a pack, its price and a buy button,
 * or as a result, with the items drawn and the compensation paid. OnShow picks the way from the
 * parameters, and both ways copy the same prototype line into the list. The pack is kept in a
 * field from OnShow on, since Buy takes no argument and needs it later.
 */
#include "game/shop/offers/offer_pack_panel.h"

#include "game/rewards/prize.h"
#include "game/shop/menu/item_figures.h"
#include "game/ui/widgets/item_slots.h"
#include "platform/base/numbers.h"
#include "platform/render/content/picture.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"

#include <map>

using BattleRoyale::BattleRoyaleBankItem;
using BattleRoyale::ItemPtr;

void OfferPackPanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("title", title);
    fields.Add("compensation", compensation);
    fields.Add("price", price);
    fields.Add("entry", entry);
    fields.Add("buyButton", buyButton);
    fields.Add("collectButton", collectButton);
    fields.Action("Buy", &OfferPackPanel::Buy);
}

void OfferPackPanel::OnShow()
{
    title->SetText(Params.Get<std::string>(1));
    // The lines of the previous showing go first, or the new ones would be added below them.
    ClearCopies(entry);
    setup = Params.Get<std::shared_ptr<BattleRoyaleBankItem::Setup>>(2);
    // Parameter 2 has two meanings, so both the pack type and a pack that is really there are
    // needed before it is treated as a sale.
    const bool forSale = Params.Get<PackType>(0) == PackType::BR_PRINT_PACK && setup;
    buyButton->SetActive(forSale);
    collectButton->SetActive(!forSale);
    if (forSale)
        ShowContents(*setup);
    else
        ShowDrawn(Params.Get<std::vector<ItemPtr>>(2), Params.Get<int>(3));
}

void OfferPackPanel::ShowContents(const BattleRoyaleBankItem::Setup& shown)
{
    for (const BattleRoyale::Blueprint& print : shown.prints) {
        AddCopy(entry, fmt::format("Rank{}", print.rank))
            ->Get<UIItemSlot>()
            ->InitBlueprint(FindPicture(print.PicturePath()), print.Title(), print.count);
    }
    price->SetText(ToText(shown.price));
    compensation->Object().SetActive(false);
}

void OfferPackPanel::ShowDrawn(const std::vector<ItemPtr>& items, int paid)
{
    // An item that got several prints is listed once, with their number.
    std::map<std::string, int> counts;
    for (const ItemPtr& item : items) {
        // The increment returns the old count, so only the first sight of a name adds a line. For
        // the draws A, B, A it adds A and B and ends with A at 2 and B at 1.
        if (counts[item->name]++ > 0)
            continue;
        const Prize prize{.type = item->type, .prizeId = item->name, .count = 1};
        AddCopy(entry, item->name)
            ->Get<UIItemSlot>()
            ->InitRoyaleItem(prize, BattleRoyale::Blueprint{item->rank, 1}.Title());
    }
    // The totals are known only after the whole list has been walked, hence a second pass. It
    // finds each line by the item's name, which AddCopy gave it; in the example A gets "x2" and B
    // is left alone.
    for (const auto& [name, count] : counts) {
        if (const Ref<SceneObject> line = entry->Parent()->FindChild(name); line && count > 1)
            line->FindChild("Count")->Get<Label>()->SetText(fmt::format("x{}", count));
    }
    compensation->Object().SetActive(paid > 0);
    compensation->SetText(Texts::Format("pack.compensation", paid));
}

void OfferPackPanel::Buy()
{
    // The menu then shows what the pack gave.
    if (setup)
        BattleRoyaleBankItem::Buy(setup);
}
