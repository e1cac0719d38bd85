/*
 * Puts live figures on the screen: the player's health and a short log, frame rates, and the state
 * of the current room. The components poll their sources in OnUpdate, so nobody has to report a
 * change to them. The log works the other way round: callers push lines through a static method,
 * which finds the label through the instance that started last. Both frame counters gather frames
 * over an interval, write one reading and begin again from zero.
 */
#include "game/core/dev/read_outs.h"

#include "game/core/util/net_properties.h"
#include "game/match/battle_controller.h"
#include "game/match/photon_keys.h"
#include "platform/base/numbers.h"
#include "platform/input/input.h"
#include "platform/realtime/room_client.h"
#include "platform/render/screen.h"
#include "platform/widgets/label.h"
#include "platform/widgets/overlay.h"

namespace {

constexpr std::size_t shownLogLines = 6;
// Belongs to the process, oldest line first. A new InfoHP starts with an empty label, and the
// older lines come back with the next AddLog.
std::vector<std::string> logs;

int TeamSize(int team)
{
    int size = 0;
    for (const RoomPlayerPtr& player : RoomClient::Players())
        size += PropManager::GetPlayerInt(player, PhotonKeys::PLAYER_TEAM) == team;
    return size;
}

} // namespace

void InfoHP::Describe(Fields& fields)
{
    fields.Add("label", label);
    fields.Add("labelLogger", labelLogger);
}

void InfoHP::OnStart()
{
    Instance = this;
    labelLogger->SetText("");
}

void InfoHP::OnUpdate()
{
    label->SetText(
        fmt::format("HP: {}/{}\nAP: {}/{}", RoundToInt(hp), RoundToInt(hpMax), RoundToInt(ap), RoundToInt(apMax)));
}

void InfoHP::AddLog(std::string log)
{
    if (!Instance)
        return;
    logs.push_back(std::move(log));
    // One line is added at a time, so removing one is enough: the seventh pushes out the first.
    if (logs.size() > shownLogLines)
        logs.erase(logs.begin());
    std::string text;
    for (const std::string& line : logs)
        text += "\n" + line;
    Instance->labelLogger->SetText(text);
}

void AimFrame::DrawScreenRect(const Rect& area, Color color)
{
    // The rectangle counts y from the top, the overlay from the bottom. On a screen 1000 high, y
    // 100 and height 50 give a lower edge of 850.
    Overlay::DrawPicture({area.x, Screen::Size().y - area.y - area.height, area.width, area.height}, nullptr, color);
}

void FpsDisplay::OnStart()
{
    if (Get<Label>())
        return;
    Log::Info("FramesPerSecond needs a GUIText component!");
    SetEnabled(false);
}

void FpsDisplay::OnUpdate()
{
    if (Time::Delta() <= 0)
        return;
    elapsed += Time::Delta();
    // This averages the rates of single frames: at normal speed, frames of 0.01 and 0.04 seconds
    // give (100 + 25) / 2 = 62.5, not 2 / 0.05 = 40.
    rateSum += Time::Scale() / Time::Delta();
    ++frames;
    if (elapsed < updateInterval)
        return;
    Get<Label>()->SetText("FrameRate = " + ToText(rateSum / frames, "0.00"));
    elapsed = rateSum = frames = 0;
}

void TestFPS::Describe(Fields& fields)
{
    fields.Add("updateInterval", updateInterval);
    fields.Action("startbutton", &TestFPS::startbutton);
    fields.Action("stopbutton", &TestFPS::stopbutton);
}

void TestFPS::OnUpdate()
{
    ++frames;
    elapsed += Time::RealDelta();
    if (elapsed > updateInterval) {
        // Dividing by the time really gathered, not by the interval, keeps a late frame from
        // skewing the result: 30 frames in 0.6 seconds are 50.
        fps = frames / elapsed;
        Get<Label>()->SetText("FPS: " + ToText(fps));
        elapsed = frames = 0;
    }
    if (Input::KeyDown(KeyCode::Alpha1))
        startbutton();
    if (Input::KeyDown(KeyCode::Alpha2))
        stopbutton();
}

void TestFPS::startbutton()
{
    if (sampling)
        return;
    runStart = Time::Now();
    sampling = CallEvery(1, 1, [this] { AllFps += fps; });
}

void TestFPS::stopbutton()
{
    // The sum grows by one reading a second, so the seconds of the run serve as the count: 60, 50
    // and 40 give 150 / 3 = 50. The check also rules out a division by zero.
    if (sampling && Time::Now() > runStart)
        SredFPS = AllFps / static_cast<float>(Time::Now() - runStart);
    sampling.Stop();
    AllFps = 0;
}

void Test::Describe(Fields& fields)
{
    fields.Add("warmUp", warmUp);
    fields.Add("team1", team1);
    fields.Add("team2", team2);
    fields.Add("locked", locked);
}

void Test::OnUpdate()
{
    // Outside a room, or before there is a battle controller, the labels keep their last text.
    if (!RoomClient::IsInRoom() || !BattleController::GetController())
        return;
    warmUp->SetText(ToText(PropManager::GetRoomBool(PhotonKeys::ROOM_WARM_UP)));
    team1->SetText(ToText(TeamSize(1)));
    team2->SetText(ToText(TeamSize(2)));
    locked->SetText(ToText(PropManager::GetRoomBool(PhotonKeys::ROOM_IS_INVISIBLE)));
}
