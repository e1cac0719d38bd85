/*
 * Fixes the numbers behind the enumerations shared with the server. Every enumerator has an
 * explicit value, so lines may be reordered freely, but a changed number changes the meaning of
 * data already exchanged. Several ranges have gaps, so a number cast to one of these types may
 * match no enumerator.
 */
#pragma once

#include <cstdint>

// These travel as their numbers.
namespace Tessarin::Common {

/// The store edition.
enum class Store : std::uint8_t {
    Unknown = 1,
    GooglePlay = 2,
    IOS = 3,
    Sorvani = 4,
    AuMarket = 10,
    Apptoid = 11,
    EngineEditor = 13,
    Bazaar = 14,
    UDP = 15,
    Amazon = 16,
    FaceBook = 25,
    Zelm = 35,
    NativeZelm = 36,
    VirnelWeb = 37,
    TolvaneGamesWeb = 38,
    VK = 39,
    OK = 40
};

/// The sign-in platform.
enum class Platform : std::uint8_t {
    // Many numbers agree with Store, but the two lists are not the same: 11 and 13 exist only
    // there, and 1 means Unknown there but Native here. Do not cast one to the other.
    Native = 1,
    GooglePlayGames = 2,
    GameCenter = 3,
    SorvaniID = 4,
    AuMarketID = 10,
    Bazaar = 14,
    UDP_FL = 15,
    Amazon = 16,
    FaceBookID = 25,
    ZelmID = 35,
    ZelmGuest = 36,
    VirnelWeb = 37,
    TolvaneGamesWeb = 38,
    VK = 39,
    OK = 40
};

enum class Language : std::uint8_t {
    English = 1,
    Russian = 2,
    German = 3,
    Spanish = 4,
    Korean = 5,
    French = 6,
    Portuguese = 7,
    Japanese = 8,
    Italian = 9,
    Chinese = 10,
    Thai = 11,
    Arabic = 12
};

enum class PlatformOS : std::uint8_t { Android = 1, IOS = 2, WebGL = 3 };

enum class AccountStateInfo : std::uint8_t { NotFound = 0, Coincide = 1, FoundDifferent = 2, Unknown = 3 };

enum class ActionItemType : std::uint8_t { Armor = 1, Weapon = 2, Block = 3 };

// Differs from ActionItemType in Block, which is 10 here and 3 there, so a cast works for armour
// and weapons only.
enum class WarItemType : std::uint8_t { Armor = 1, Weapon = 2, Block = 10 };

enum class ArmorType : std::uint8_t { Arms = 1, Head = 2, Body = 3, Legs = 4 };

enum class CurrencyType : std::uint8_t { Free = 0, Coins = 1, Energy = 2, VipPoint = 19 };

enum class UserRole : std::uint8_t { SimpleUser = 1, Moderator = 2 };

// Needs a signed type because of the -1.
enum class PURCHASE_LIMIT_TYPE : int { ONCE = -1, NO_LIMIT = 0, ONCE_A_DAY = 1 };

// These are the status codes of Apple's receipt check. They do not fit in a byte, hence int. 21001
// and 21009 have no name here.
enum class IOSBillingCode : int {
    Valid = 0,
    NOT_READ_JSON = 21000,
    NOT_VALD_RECEIPT_DATA = 21002,
    RECEIPT_COULD_NOT_BE_AUTHENTICATED = 21003,
    NOT_VALID_SECRET = 21004,
    NOT_AVAABLE_RECIPIENT = 21005,
    SUBSCRIPTION_HAS_EXPIRED = 21006,
    RECEIPT_IS_FROM_THE_TEST_ENVIRONMENT = 21007,
    RECEIPT_IS_FROM_THE_PRODUCT_ENVIRONMENT = 21008,
    RECEIPT_NOT_BE_AUTHORIZED = 21010,
    INTERNAL_DATA_ACCESS_ERROR = 21100
};

} // namespace Tessarin::Common
