#pragma once

#include "platform/scene/routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Texture;

namespace GlobalChat {

/// The chat's stickers and text colours, and which sets of them the player owns.
class ChatCustomization {
public:
    enum class CustomType { STICKER = 1, TEXT_COLOR = 2 };
    enum class TextPlace { SpriteBack, NickName, TextMessage };

    static constexpr std::string_view DEFAULT_COLOR_NICKNAME = "[9FF1FFFF]", DEFAULT_COLOR_NICKNAME_VIP = "[FFE6A6B4]",
                                      DEFAULT_COLOR_MESSAGE = "[FFFFFFFF]";

    struct ChatCustomData {
        std::string fullName; ///< Its game-data key, and a sticker's picture.
        int id = 0, setId = 0;
        CustomType type{};
        std::string packInfo; ///< The set's product.
        std::vector<std::string> colors; ///< By `TextPlace`.
        std::string localizationKey;
    };

    static const std::vector<ChatCustomData>& ChatCustomDatas();
    static std::vector<int> SetIds();
    /// Empty for an unknown id.
    static ChatCustomData GetCustomData(int id);
    static std::vector<ChatCustomData> GetAllStickersInSet(int setId);
    /// The first item of the set, which names its title, product and kind; empty for an unknown set.
    static ChatCustomData GetCustomDataBySetID(int setId);
    /// The first set of the catalogue; 0 without one.
    static int GetMostSuitableSet();
    /// Null for anything but the number of a sticker.
    static std::shared_ptr<Texture> GetStickerById(std::string_view id);
    static std::shared_ptr<Texture> GetStickerById(int id);
    /// The default colours for an id that names no whole text colour.
    static std::string GetColorText(int textId, TextPlace textPlace, bool isVIP);

    static int TextId();
    /// Ignored unless it is 0, the default, or a text colour that the player owns.
    static void SetupTextID(int id);

    static Routine LoadUserData();
    /// The sets that the player owns; while the server has not told them, a look starts their load.
    static const std::vector<int>& UserSets();
    static bool IsUserHaveSet(int setId);
    /// Reaches the server only after a load has succeeded, so that it never erases sets that were paid for. A set sold
    /// for money is bought here as soon as the store reports its payment, also one delivered at a later start.
    static void BuyPack(int setId);
};

} // namespace GlobalChat
