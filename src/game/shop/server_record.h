#pragma once

#include "platform/base/json.h"
#include "platform/scene/routine.h"

/// A record of counts and lists that only the server keeps. Sending it replaces it there, so nothing is sent until it
/// has been loaded once: an earlier save loads first, and adds what has been gathered so far to what comes back.
class ServerRecord final : public Tracked {
public:
    /// The names of the entities that read and write it.
    ServerRecord(std::string getter, std::string setter, void (*onLoaded)(const Json& data) = nullptr)
        : getter(std::move(getter)), setter(std::move(setter)), onLoaded(onLoaded)
    {
    }

    /// Ends after the answer, or after giving up.
    Routine Load();
    void Save();
    void SaveCount(std::string_view member, int count);
    bool IsLoaded() const { return isLoaded; }

    Json data = Json::Object();

private:
    void Receive(const std::string& text);

    std::string getter, setter;
    void (*onLoaded)(const Json& data);
    bool isLoaded = false, isSaveWaiting = false;
    RoutineHandle reload;
};
