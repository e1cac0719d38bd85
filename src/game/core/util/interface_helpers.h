#pragma once

#include "platform/scene/ref.h"

#include <string>
#include <string_view>

class Label;
class Widget;
enum class PrizeType : std::uint8_t;

namespace Tessarin::Common {
enum class Language : std::uint8_t;
}

namespace WebGLSocialHandler {
/// The game runs in the browser of a phone.
inline bool IsWebGLMobile = false;
} // namespace WebGLSocialHandler

namespace PropManager {

/// Puts a backdrop behind the icon of a shard or a print; nothing for other prizes.
void SpawnBackgroundTexture(Ref<Widget> widget, PrizeType prizeType);
/// From VIP level 4 the name is golden and the level label shows. That defaults to the name label's first child.
void SetVipNickname(Ref<Label> labelNickname, std::string_view nickName, int vipLevel, Ref<Label> labelVipLevel = {});
/// "<teg=value>text</teg>".
std::string SetTegText(std::string_view text, std::string_view teg, std::string_view value = {});

Tessarin::Common::Language GetMyLanguage();
/// On a phone, or in the browser of one.
bool IsMobilePlatform();
bool IsMousePressed();
constexpr float ConvertBytesToMB(std::uint32_t bytes) { return static_cast<float>(bytes) / (1 << 20); }

template <class T>
void Swap(T& x, T& y)
{
    std::swap(x, y);
}

} // namespace PropManager
