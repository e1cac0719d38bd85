/*
 * Gives the realtime tests two components that turn what happens to them into text. RoomDiary
 * appends a word for each callback, so a test can compare the order of events as one string.
 * NetProbe sits on spawned objects and records its creation, the remote calls it gets and the
 * value it streams. DefineTemplate must have run in a process before it can spawn either template.
 */
#pragma once

#include "platform/base/resources.h"
#include "platform/realtime/network_view.h"
#include "platform/realtime/room_client.h"
#include "platform/realtime/room_listener.h"

/// Writes down the callbacks it hears, each followed by a blank.
class RoomDiary final : public Component, public RoomListener {
public:
    void OnConnected() override { text += "connected "; }
    void OnConnectFailed() override { text += "unreachable "; }
    void OnConnectionLost() override { text += "lost "; }
    void OnDisconnected() override { text += "disconnected "; }
    void OnJoinedLobby() override { text += "lobby "; }
    void OnRoomListUpdated() override { text += "list "; }
    void OnJoinedRoom() override { text += "room "; }
    void OnLeftRoom() override { text += "out "; }
    void OnJoinRoomFailed(RoomError code, const std::string&) override
    {
        text += fmt::format("refused:{} ", int(code));
    }
    void OnMasterChanged(const RoomPlayerPtr& master) override { text += fmt::format("master:{} ", master->number); }
    void OnRoomPropertiesChanged(const NetProperties&) override { text += "properties "; }
    void OnFriendsFound(const std::vector<FriendLocation>& friends) override
    {
        // Takes the first friend alone and throws if the list is empty.
        text += "friend:" + friends.at(0).room + " ";
    }

    void OnPlayerLeft(const RoomPlayerPtr& player) override
    {
        // The properties of a player who has left are still readable here: player 1 of team 1
        // gives "left:1:1 ".
        text += fmt::format("left:{}:{} ", player->number, player->properties.Get<int>("Team"));
    }

    std::string text;
};

/// Keeps the words that it is called with, and streams `height` when that is not 0.
class NetProbe final : public NetworkComponent, public NetStreamer {
public:
    static void DefineTemplate()
    {
        ComponentRegistry::Instance().Add<NetProbe, NetworkView>();
        Resources::Define("templates", "Thing", R"(<Object name="Thing"><NetProbe/><NetworkView/></Object>)");
        // Without a NetworkView this template cannot take part in a room, which is what the test
        // of refused spawns needs.
        Resources::Define("templates", "Plain", R"(<Object name="Plain"><NetProbe/></Object>)");
    }

    // Joins the owner's number and the first creation value, so player 2 with "hero" gives "2hero"
    // and a room's object with "flag" gives "0flag".
    void OnCreate() override
    {
        if (View())
            atCreation = fmt::format("{}{}", View()->OwnerNumber(), View()->Data(0).As<std::string>().value_or(""));
    }

    void DescribeCalls(RemoteCalls& calls) override
    {
        // Three names lead to the same method and differ in who may call them; without a third
        // argument anyone may.
        calls.Add("Say", &NetProbe::Say);
        calls.Add("OwnerSay", &NetProbe::Say, From::Owner);
        calls.Add("MasterSay", &NetProbe::Say, From::Master);
        calls.Add("Hurt", &NetProbe::Hurt);
    }

    void WriteStream(StreamWriter& stream) override
    {
        if (height != 0)
            stream.Write(height, true);
    }

    // Must read the same types in the same order as WriteStream writes them; the flag is read only
    // to match.
    void ReadStream(StreamReader& stream) override
    {
        bool flag = false;
        stream.Read(height, flag);
        streamAge = RoomClient::NetworkTime() - stream.SendTime();
    }

    void Say(const std::string& word) { heard += word; }
    void Hurt(float damage, RoomPlayerPtr by) { heard += fmt::format("{}by{}", damage, by ? by->number : 0); }

    std::string atCreation, heard;
    int height = 0;
    // Far outside the accepted range, so the check of the age cannot pass before a stream has
    // arrived.
    double streamAge = -100;
};
