#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
}

/// A regular expression over UTF-8 text. Matching takes linear time, so there is no look-around and there are no
/// back-references. Flags go in the pattern: "(?i)" ignores case, "(?s)" lets "." match a line break.
class Regex {
public:
    /// The whole match, then its groups; a group that took no part is empty.
    using Match = std::vector<std::string>;

    /// Throws FormatError for a bad pattern.
    explicit Regex(std::string_view pattern);

    /// A pattern that matches exactly this text.
    static std::string Escape(std::string_view text);

    /// Whether the pattern matches anywhere in the text.
    bool IsMatch(std::string_view text) const;
    std::vector<Match> Matches(std::string_view text) const;
    /// Replaces every match; "\1" in the replacement is the first group.
    std::string Replace(std::string_view text, std::string_view replacement) const;

private:
    std::shared_ptr<const re2::RE2> compiled;
};
