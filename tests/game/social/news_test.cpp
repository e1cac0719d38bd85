/*
 * Serves news items to the controller, opens the panel through the menu event, and checks the
 * slots, the stored seen ids and the mark that counts the unseen. The item list and the NewsViewed
 * preference are static state shared by all the steps, so order matters. The seen ids are set
 * first, then the items are served, and GetLastNews is called again after each change. Showing the
 * list rewrites the seen ids with those just shown.
 */
#include "game/ui/interface_test.h"

#include "game/social/news/news_controller.h"
#include "game/social/news/social_panel.h"
#include "game/ui/menus/menu_controller.h"
#include "platform/storage/preferences.h"

namespace {

using Tessarin::Common::News::News;

class NewsView : public InterfaceTest {
protected:
    NewsView() { Put("<Use template='UI/Menus'/>"); }

    static void Serve(std::initializer_list<std::int16_t> ids)
    {
        // The list is static, so it is emptied first: each call replaces the items of the one
        // before instead of adding to them.
        NewsController::News().clear();
        for (const std::int16_t id : ids) {
            News& item = NewsController::News().emplace_back();
            item.Id = id;
            item.Note = "News " + std::to_string(id);
        }
        // GetLastNews comes last, so it finds the list already filled and the flag raised.
        NewsController::HasArrived() = true;
        NewsController::GetLastNews();
    }

    Ref<SocialPanel> Open()
    {
        MenuEvents::OpenMenuEvent(MenuType::InfoPanel, {}, "UI/Menu/Panel_News");
        // The panel is looked up by name, which works only after the menu has had a few frames to
        // open it.
        Step(3);
        return Named("Panel_News")->Get<SocialPanel>();
    }
};

TEST_F(NewsView, ItsMarkCountsTheUnseenAndShowingTheListSeesThemAll)
{
    Preferences::SetString("NewsViewed", "[3,4]");
    Serve({3, 4, 7});
    // Ids 3 and 4 are already stored as seen, so of 3, 4 and 7 only 7 counts.
    ASSERT_EQ(NewsController::ShowAlertNews(), 1);
    const Ref<SocialPanel> view = Open();
    ASSERT_TRUE(view);
    EXPECT_TRUE(Named("NewsSlot7"));
    EXPECT_EQ(Preferences::GetString("NewsViewed"), "[3,4,7]");
    EXPECT_EQ(NewsController::ShowAlertNews(), 0);
    const Ref<SceneObject> mark = Named("NewNews");
    ASSERT_TRUE(mark);
    EXPECT_FALSE(mark->IsActiveSelf()) << "the list is shown, so nothing is new";

    // Each row pairs the stored ids with the unseen count among the served 3, 4 and 7: "[3]"
    // leaves 4 and 7, so 2.
    const std::pair<const char*, int> cases[] = {{"", 3}, {"[3]", 2}, {"[3,4,7]", 0}, {"[]", 3}};
    for (const auto& [seen, unseen] : cases) {
        Preferences::SetString("NewsViewed", seen);
        NewsController::GetLastNews();
        view->SetupNewNewsIndicator();
        EXPECT_EQ(mark->IsActiveSelf(), unseen > 0) << seen;
        // At zero the mark is inactive, so its label is found only when inactive children are
        // included, and it must still read "0".
        EXPECT_EQ(mark->GetInChildren<Label>(Inactive::Include)->Text(), std::to_string(unseen)) << seen;
    }

    // Without the key nothing counts as seen, so all twelve items are new and the mark shows both
    // digits.
    Preferences::DeleteKey("NewsViewed");
    Serve({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    view->SetupNewNewsIndicator();
    EXPECT_TRUE(mark->IsActiveSelf());
    EXPECT_EQ(mark->GetInChildren<Label>()->Text(), "12");

    // A list shown before any news came sees nothing, so every item of a later answer is new.
    Serve({});
    view->FillGrid();
    EXPECT_EQ(Preferences::GetString("NewsViewed"), "[]");
    Serve({3, 4});
    EXPECT_EQ(NewsController::ShowAlertNews(), 2);
}

TEST_F(NewsView, EachItemHasItsSlotInTheServedOrderWithItsLinkOnlyWhenItHasOne)
{
    Serve({7, 3, 4});
    // Index 1 is the item with id 3, as Serve keeps the given order. It is changed before Open,
    // because the slots are filled when the panel opens.
    News& linked = NewsController::News()[1];
    linked.ActiveButton = true;
    linked.ButtonName = "Open";
    ASSERT_TRUE(Open());
    std::vector<std::string> slots;
    for (const Ref<SceneObject>& slot : Named("Items")->Children())
        slots.push_back(slot->Name());
    EXPECT_EQ(slots, (std::vector<std::string>{"NewsSlot7", "NewsSlot3", "NewsSlot4"}));
    for (const std::int16_t id : {7, 3, 4}) {
        const Ref<SceneObject> slot = Named("NewsSlot" + std::to_string(id));
        EXPECT_TRUE(slot->IsActiveSelf()) << id;
        EXPECT_EQ(slot->FindChild("Note")->Get<Label>()->Text(), "News " + std::to_string(id));
        EXPECT_EQ(slot->FindChild("Link")->IsActiveSelf(), id == 3) << id;
    }
    EXPECT_EQ(Named("NewsSlot3")->FindDescendant("Link")->GetInChildren<Label>()->Text(), "Open");
}

} // namespace
