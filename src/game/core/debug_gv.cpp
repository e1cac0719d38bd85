/*
 * Filters diagnostic messages on their way to the log. A message with a category passes when
 * alwaysInBuild or TestParams::LogTypes lists that category, whatever GlobalVariables::debug says.
 * A message without one depends on that flag alone, and LogIList applies neither filter.
 */
#include "game/core/debug_gv.h"

#include "game/core/dev/test_params.h"
#include "game/core/global_variables.h"
#include "game/core/util/extenders.h"
#include "game/core/util/messages.h"

namespace DebugGV {
namespace {

const std::vector<Type> alwaysInBuild = {Type::GOOGLE_PLAY, Type::ANALYTICS};

void WriteUncategorised(::Log::Level level, std::string_view message, bool inGame, float time)
{
    // Returning here also holds back the on-screen message, so `inGame` has no effect while the
    // flag is off.
    if (!GlobalVariables::debug)
        return;
    ::Log::Write(level, message);
    if (inGame)
        PropManager::SendGlobalMessage(message, time);
}

} // namespace

bool IsWritten(Type category)
{
    return ListExtender::Contains(alwaysInBuild, category) || ListExtender::Contains(TestParams::LogTypes, category);
}

void Log(Type category, std::string_view message)
{
    if (IsWritten(category))
        ::Log::Info(message);
}

void LogError(Type category, std::string_view message)
{
    if (IsWritten(category))
        ::Log::Error(message);
}

void Log(std::string_view message, bool inGame, float time)
{
    WriteUncategorised(::Log::Level::Info, message, inGame, time);
}

void LogError(std::string_view message, bool inGame, float time)
{
    WriteUncategorised(::Log::Level::Error, message, inGame, time);
}

void LogIList(const std::vector<std::string>& items, std::string_view start, bool error)
{
    std::string line(start);
    for (const std::string& item : items)
        line += "<" + item + "> ";
    ::Log::Write(error ? ::Log::Level::Error : ::Log::Level::Info, line);
}

void LogIList(const std::vector<Ref<SceneObject>>& objects, std::string_view start, bool error)
{
    std::vector<std::string> names;
    // A null reference still adds an empty name, printed as a bare pair of angle brackets, so the
    // output keeps the list's length and order.
    for (const Ref<SceneObject>& object : objects)
        names.push_back(object ? object->Name() : "");
    LogIList(names, start, error);
}

} // namespace DebugGV
