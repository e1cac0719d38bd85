#pragma once

#include "server/store/database.h"
#include "server/store/message.h"

#include <future>
#include <map>

namespace server {

/// The news of content/news, and those that the operator added.
class NewsDesk {
public:
    /// Paints the pictures on a thread of their own, so that the server is ready before they are.
    explicit NewsDesk(Database& database);

    /// The records for a `Language` number, the highest id first. Pictures are addressed through `host`.
    Message Items(int64_t language, const std::string& host);

    /// Stores a news record and gives its id. Members that it lacks get defaults; with "Lang" it is only for that
    /// language, and "Picture" may name a picture of the built-in news.
    int64_t Add(Message record);

    /// The PNG file at a path of this server, or null. Waits for the pictures, and throws what painting them threw.
    const std::string* Picture(const std::string& path) const;

private:
    Database& database;
    std::vector<Message> builtIn;
    std::shared_future<std::map<std::string, std::string>> pictures;
};

} // namespace server
