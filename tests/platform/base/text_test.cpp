/*
 * Checks the small helpers for text, numbers, dates, random values, identifiers, encodings,
 * patterns and settings. Each test stands alone and states its rules through examples, with
 * refused input beside accepted input. Most functions are called directly on literals and compared
 * with literal results, and the encoders are also run forth and back. The edge values carry the
 * meaning here, so change one only together with the rule that it shows.
 */
#include "platform/base/codecs.h"
#include "platform/base/date_time.h"
#include "platform/base/guid.h"
#include "platform/base/png.h"
#include "platform/base/random.h"
#include "platform/base/regex.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Strings = std::vector<std::string>;

TEST(Text, CountsCharactersAndKnowsCaseBeyondAscii)
{
    // Characters are counted, not bytes: this text takes 3 + 3 + 1 + 2 = 9 bytes in UTF-8.
    EXPECT_EQ(CharacterCount("方块aЖ"), 4);
    EXPECT_EQ(Substring("方块aЖ", 1, 2), "块a");
    EXPECT_EQ(Substring("方块", 5), "");
    EXPECT_EQ(ToLower("ПРИВЕТ Ä方"), "привет ä方");
    EXPECT_EQ(Trim("\u3000 a b\u00A0\n"), "a b");
    EXPECT_TRUE(IsBlank("\u3000\t"));
    // A sequence cut short gives one replacement mark for both of its bytes. The space after the
    // first escape also keeps the b from being read as another hex digit.
    EXPECT_EQ(RepairUtf8("a\xFF b\xE6\x96"), "a\uFFFD b\uFFFD");
    EXPECT_EQ(Split("a,,b,", ','), (Strings{"a", "", "b", ""}));
    // The inserted text is not searched again, or this replacement would never end.
    EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
}

TEST(Text, FillsPlacesAndLeavesThoseItCannot)
{
    // A format of 00 sets the least number of digits, so 7 is padded and 123 is left whole.
    EXPECT_EQ(FormatText("{1} {0:00}:{2:00} {0}", 7, "Day", 123), "Day 07:123 7");
    EXPECT_EQ(FormatText("{0} {1} {2:0.00} {3:0.##} {4:00}", true, 0.1f, 1.5, 2.0, -3), "True 0.1 1.50 2 -03");
    // Doubled braces stand for single ones. An argument that looks like a place is inserted as it
    // is, and a place with no argument stays in the text.
    EXPECT_EQ(FormatText("{{0}} {1} {x} {", "{1}"), "{0} {1} {x} {");
}

TEST(Numbers, ReadOnlyWholeTextsInRange)
{
    EXPECT_EQ(TryParseInt(" +12 "), 12);
    // The largest int is 2147483647, so the fifth text is just one too many.
    for (const char* bad : {"", "1.5", "12a", "+-1", "2147483648", "1 2"})
        EXPECT_FALSE(TryParseInt(bad)) << bad;
    for (const char* bad : {"1,5", "nan", "inf", "1e99"})
        EXPECT_FALSE(TryParseFloat(bad)) << bad;
    // Writing must keep enough digits for the very same float to be read back.
    for (const float value : {0.1f, -1e-7f, 16777216.f, 3.4e38f})
        EXPECT_EQ(ParseFloat(ToText(value)), value);
    EXPECT_EQ(ToText(1e6f), "1000000");
}

TEST(Dates, ReadWriteAndCountAcrossALeapDay)
{
    // Adding 45 seconds crosses midnight, and 2024 is a leap year, so the day is 29 February and
    // not 1 March.
    const DateTime date = DateTime::Parse("2024-02-28 23:59:30").AddSeconds(45);
    EXPECT_EQ(date.ToString("dd.MM.yyyy HH:mm:ss"), "29.02.2024 00:00:15");
    // 49.5 hours are 2 whole days and a rest that is dropped. On the next line, minus one and a
    // half hours has -30 as its minutes part, not -90.
    EXPECT_EQ((date.AddHours(49.5) - date).Days(), 2);
    EXPECT_EQ((date - date.AddHours(1.5)).Minutes(), -30);
    // Going beyond the first or the last date stops at that date instead of wrapping or throwing.
    EXPECT_EQ(DateTime().AddDays(-1).ToIso(), "0001-01-01T00:00:00");
    EXPECT_EQ(date.AddDays(1e30).ToString(), "9999-12-31 23:59:59");
    // The offset is taken off, so 02:00 at +02:00 becomes midnight, and the fraction of a second
    // is kept.
    EXPECT_EQ(DateTime::TryParseIso("2024-02-29T02:00:15.25+02:00")->ToIso(), "2024-02-29T00:00:15.25");
    // 2023 has no 29 February, hour 24 does not exist, and this form insists on two digits and on
    // a space; the T belongs to the ISO reader above.
    for (const char* bad :
        {"2023-02-29 00:00:00", "2024-02-28 24:00:00", "2024-2-28 0:00:00", "2024-02-28T00:00:00", ""})
        EXPECT_FALSE(DateTime::TryParse(bad)) << bad;
}

TEST(Random, ASeedRepeatsAndRangesExcludeTheirEnd)
{
    RandomGenerator first(42), second(42);
    std::set<int> drawn;
    for (int draw = 0; draw < 200; ++draw) {
        const int value = first.Range(-2, 2);
        EXPECT_EQ(value, second.Range(-2, 2));
        drawn.insert(value);
    }
    EXPECT_EQ(drawn, (std::set{-2, -1, 0, 1}));
    // An empty range gives its start.
    EXPECT_EQ(first.Range(5, 5), 5);
    EXPECT_NE(RandomGenerator(1).NextBits(), RandomGenerator(2).NextBits());
}

TEST(Guid, ReadsItsOwnTextOnly)
{
    const Guid guid = Guid::New();
    EXPECT_EQ(Guid::Parse(ToUpper(guid.ToString())), guid);
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
    // This text has the right length and the right characters, but its first hyphen stands one
    // place too early.
    EXPECT_FALSE(Guid::TryParse("0000000-00000-0000-0000-000000000000"));
    EXPECT_FALSE(Guid::TryParse("0000000g-0000-0000-0000-000000000000"));
}

TEST(Codecs, MatchPublishedValuesAndRefuseBadInput)
{
    // The texts leave two, one and no bytes missing from the last group of three, which covers
    // each kind of padding.
    for (const auto& [plain, coded] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(EncodeBase64(plain), coded);
        EXPECT_EQ(DecodeBase64(coded), plain);
    }
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9*", "Zm9v\nYmFy", "Zm9v YmFy", "Zm9vYmFy\n", "Zm9vYm-y"})
        EXPECT_THROW(DecodeBase64(bad), FormatError) << bad;
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

    const std::string large(100'000, 'x');
    EXPECT_EQ(UnpackText(PackText(large)), large);
    // The second argument limits the unpacked size, and one byte too few must be refused. The next
    // line cuts the packed data short instead.
    EXPECT_THROW(Inflate(Deflate(large), large.size() - 1), FormatError);
    EXPECT_THROW(Inflate(Deflate(large).substr(0, 20)), FormatError);
}

TEST(Png, KeepsPixelsAndBoundsTheSize)
{
    const PngImage image{2, 1, {1, 2, 3, 4, 250, 0, 9, 255}};
    const std::string bytes = EncodePng(image);
    EXPECT_EQ(DecodePng(bytes).value().rgba, image.rgba);
    EXPECT_FALSE(DecodePng(bytes, 1));
    // The signature and the header chunk take 33 bytes, so the cut at 40 falls inside the chunk
    // after them.
    EXPECT_FALSE(DecodePng(bytes.substr(0, 40)));
}

TEST(Regex, FindsGroupsAndReplaces)
{
    EXPECT_EQ(Regex(R"(\[[^]]+\])").Replace("[b]方块[-]!", ""), "方块!");
    // A match carries its whole text and its group; a group that took no part is empty.
    EXPECT_EQ(Regex("(a)|b").Matches("ab"), (std::vector<Regex::Match>{{"a", "a"}, {"b", ""}}));
    EXPECT_THROW(Regex("("), FormatError);
}

TEST(AppSettings, OverridesOnlyDeclaredKeys)
{
    // Only the first equals sign divides key from value, so the value may contain more of them.
    AppSettings::Override("version=2=b");
    EXPECT_EQ(AppSettings::Get("version"), "2=b");
    EXPECT_THROW(AppSettings::GetInt("version"), SettingError);
    // The key is misspelt on purpose: an undeclared key must be an error and not become a new
    // setting.
    EXPECT_THROW(AppSettings::Override("verison=2"), SettingError);
    EXPECT_THROW(AppSettings::Override("version"), SettingError);
}

} // namespace
