#pragma once

#include "game/core/singleton.h"
#include "platform/scene/event.h"

#include <map>

/// Downloads this version's configuration. Read it through config_readers.h.
class ConfigLoader final : public DesignPatterns::PersistentSingleton<ConfigLoader> {
public:
    using Table = std::map<std::string, std::string, std::less<>>;
    enum class Failure {
        NotServed, ///< The server has no document for this version.
        Unreachable,
        Malformed,
    };

    static constexpr int REPEAT_CONNECTION = 1000;

    static inline Table ConfigData;
    static inline bool Ready = false;

    static std::string CurrentConfigLink();
    /// Adds every element without children under its name; a name that is taken gets "_0", "_1"... appended. Throws
    /// ContentError, and adds nothing, for a text that is not XML.
    static void CreateTable(std::string_view text, Table& table);

    /// Exactly one of the two is called, later.
    void LoadConfig(Callback<> onDone, Callback<Failure> onFail);
};
