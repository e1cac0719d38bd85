/*
 * Fills the news menu with one slot per item and shows how many are unseen. FillGrid rebuilds the
 * slots from NewsController, marks the news as seen and then refreshes the indicator, while each
 * slot loads its own picture in the background.
 */
#include "game/social/news/social_panel.h"

#include "game/core/global_variables.h"
#include "game/core/util/extenders.h"
#include "game/social/news/news_controller.h"
#include "platform/render/content/picture.h"
#include "platform/render/texture.h"
#include "platform/sdk/device.h"
#include "platform/web/http.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"

void NewsSlot::Describe(Fields& fields)
{
    fields.Add("_description", _description);
    fields.Add("_buttonLabel", _buttonLabel);
    fields.Add("_icon", _icon);
    fields.Action("OnClick", &NewsSlot::OnClick);
}

void NewsSlot::SetData(const Tessarin::Common::News::News& news)
{
    buttonLink = news.ButtonLink;
    _description->SetText(news.Note);
    _buttonLabel->SetText(news.ButtonName);
    // The label's parent is switched, so that the whole button goes and not just its text.
    _buttonLabel->Object().Parent()->SetActive(news.ActiveButton);
    if (news.ActivePicture && Device::IsWebAddress(news.PictureLink))
        Run(LoadPicture(news.PictureLink));
}

void NewsSlot::OnClick() { Device::OpenLink(buttonLink); }

// The link is taken by value, as the routine goes on after SetData has returned and the news
// record may be gone by then.
Routine NewsSlot::LoadPicture(std::string link)
{
    _icon->SetTexture(nullptr);
    const WebRequest download = WebRequest::Get(link);
    // Looks once a frame, so the game keeps running during the download.
    while (!download.IsDone())
        co_await NextFrame();
    // Stays null on a status other than 200 or data that gives no texture, and the icon is then
    // left empty. In debug mode a built-in picture is used whatever the answer.
    std::shared_ptr<Texture> picture;
    if (GlobalVariables::debug)
        picture = FindPicture("InfoPicture/TODELETE");
    else if (download.Response().status == 200)
        picture = Texture::FromPng(download.Response().body);
    _icon->SetTexture(picture); // pictures are crisp by default
}

void SocialPanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("_newsGrid", _newsGrid);
    fields.Add("_newsSlotTemplate", _newsSlotTemplate);
    fields.Add("_newNewsIndicator", _newNewsIndicator);
    fields.Add("_newNewsIndicatorLabel", _newNewsIndicatorLabel);
    fields.Action("FillGrid", &SocialPanel::FillGrid);
    fields.Action("ResetPosition", &SocialPanel::ResetPosition);
}

void SocialPanel::SetupNewNewsIndicator()
{
    const int unseen = NewsController::ShowAlertNews();
    _newNewsIndicatorLabel->SetText(ToText(unseen));
    _newNewsIndicator->SetActive(unseen > 0);
}

void SocialPanel::FillGrid()
{
    for (const Ref<SceneObject>& slot : _newsGrid->Children())
        slot->DestroyNow();
    for (const auto& news : NewsController::News())
        CreateNewsSlot(news.Id)->Get<NewsSlot>()->SetData(news);
    // Must come before the indicator is set up: it brings the unseen count to 0, which hides the
    // indicator. The other way round, the old number would stay.
    NewsController::SetLastNews();
    SetupNewNewsIndicator();
    if (const Ref<Grid> grid = _newsGrid->Get<Grid>())
        grid->Reposition();
    // Delayed a little, so that the scroll view is reset after the grid has placed the new slots.
    CallAfter(0.03f, [this] { ResetPosition(); }, "ResetPosition");
}

Ref<SceneObject> SocialPanel::CreateNewsSlot(int index)
{
    const Ref<SceneObject> slot = Instantiate(_newsSlotTemplate);
    TransformExtender::SetParentAndResetCoords(slot, _newsGrid);
    // The index is the news id, not the place in the grid.
    slot->SetName(_newsSlotTemplate->Name() + ToText(index));
    // A copy of an inactive template would be inactive too.
    slot->SetActive(true);
    return slot;
}

void SocialPanel::ResetPosition()
{
    // The scroll view is looked for on the grid's direct parent; without one nothing happens.
    if (const Ref<SceneObject> view = _newsGrid->Parent())
        if (const Ref<ScrollView> scroll = view->Get<ScrollView>())
            scroll->ResetPosition();
}
