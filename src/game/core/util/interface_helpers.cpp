/*
 * Serves interface code with small shared helpers: a backdrop behind certain prize icons, the look
 * of a player's name, tagged text, and questions about language, platform and mouse. None of them
 * keeps state of its own between calls.
 */
#include "game/core/util/interface_helpers.h"

#include "game/core/start/sign_in.h"
#include "game/core/util/scene_helpers.h"
#include "game/rewards/prize.h"
#include "platform/input/input.h"
#include "platform/sdk/device.h"
#include "platform/widgets/label.h"

namespace PropManager {

void SpawnBackgroundTexture(Ref<Widget> widget, PrizeType prizeType)
{
    if (prizeType != PrizeType::SHARD && prizeType != PrizeType::BR_PRINT)
        return;
    const char* path = prizeType == PrizeType::SHARD ? "UI/Craft/ShardBack" : "UI/Craft/BlueprintBack";
    const Ref<Widget> backdrop = InstantiateGO(path, &widget->Object())->Get<Widget>();
    backdrop->SetSize(widget->Size() - Vec2(4));
    // A widget's depth adds to its parent's, so this leaves the backdrop where the icon was.
    backdrop->SetDepth(-1);
    // With an icon at depth 5, the icon moves to 6 and the backdrop lands on 6 - 1 = 5, just
    // behind it.
    widget->SetDepth(widget->Depth() + 1);
}

void SetVipNickname(Ref<Label> labelNickname, std::string_view nickName, int vipLevel, Ref<Label> labelVipLevel)
{
    Log::Info("nick:{}   vipLevel:{}", nickName, vipLevel);
    const bool golden = vipLevel > 3;
    labelNickname->SetText(fmt::format("{}{}", golden ? "[FFB700]" : "", nickName));

    // A label given by the caller wins; otherwise the first child of the name's object serves, if
    // it exists and carries one.
    if (const Ref<SceneObject> child = labelNickname->Object().Child(0); child && !labelVipLevel)
        labelVipLevel = child->Get<Label>();
    if (labelVipLevel) {
        labelVipLevel->Object().SetActive(golden);
        labelVipLevel->SetText(std::to_string(vipLevel));
    }
}

std::string SetTegText(std::string_view text, std::string_view teg, std::string_view value)
{
    // With "Hi", "color" and "red" this gives <color=red>Hi</color>; an empty value drops the
    // equals sign too, so "b" gives <b>Hi</b>.
    return fmt::format("<{0}{1}{2}>{3}</{0}>", teg, value.empty() ? "" : "=", value, text);
}

Tessarin::Common::Language GetMyLanguage() { return DataTransfer::LanguageInitializer::GetMyLanguage(); }

bool IsMobilePlatform()
{
    // A browser build can count as mobile too, through its own flag.
    const Device::Platform platform = Device::CurrentPlatform();
    return platform == Device::Platform::Android || platform == Device::Platform::Ios
        || WebGLSocialHandler::IsWebGLMobile;
}

bool IsMousePressed()
{
    return Input::KeyHeld(KeyCode::Mouse0) || Input::KeyHeld(KeyCode::Mouse1) || Input::KeyHeld(KeyCode::Mouse2);
}

} // namespace PropManager
