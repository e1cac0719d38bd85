#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server {

/// A way in which the operator wants some requests to go wrong, to see how the game copes.
struct Mishap {
    enum class Kind {
        Fail, ///< Status 503; nothing is done.
        Hang, ///< No answer; nothing is done.
        Answer, ///< `text` is the answer; nothing is done.
        Slow, ///< Done at once, answered after `delayMs`.
        Lose, ///< Done, but the connection closes without an answer.
    };

    std::string pattern; ///< A request's name, or its beginning followed by "*".
    Kind kind = Kind::Fail;
    int64_t remaining = -1; ///< How many more requests it befalls; negative for all.
    int delayMs = 0;
    std::string text;
};

/// Counts the requests by name, and decides what befalls each.
class Mishaps {
public:
    void Add(Mishap mishap);
    void Clear();

    /// Counts the request. The latest mishap that matches it wins.
    std::optional<Mishap> Draw(const std::string& name);

    int64_t CountRequests(std::string_view pattern) const;

private:
    std::vector<Mishap> mishaps;
    std::map<std::string, int64_t> requests;
};

} // namespace server
