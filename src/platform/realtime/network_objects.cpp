/*
 * Maps view ids to the views in the scene, and translates between local actions and messages of
 * the room. `Instantiate` sends a request and builds the local copy, while `ReceiveSpawn` reads
 * the same fields from a notice; both end in `Create`, which enters the view in `views`. Calls and
 * streams carry a view id, are resolved with `Find` and then go to the object's components that
 * implement the matching interface. An entry can outlive its view and then holds a null reference,
 * so lookups are checked before use. Paths that remove an object on purpose also drop its entry,
 * which keeps `OnViewDestroyed` from announcing the removal again.
 */
#include "platform/realtime/network_objects.h"

#include "platform/realtime/room_session.h"

#include <algorithm>

using namespace protocol;

namespace {

constexpr double streamIntervalMs = 50;

RoomSession& Session() { return World::Use<RoomSession>(); }

/// Absent unless the template exists and is meant for the network.
Ref<SceneObject> NetworkTemplate(std::string_view name)
{
    const Ref<SceneObject> original = LoadTemplate(name);
    return original && original->Get<NetworkView>() ? original : nullptr;
}

/// The object's components that inherit `Interface`, in order.
template <class Interface>
std::vector<Ref<Component>> ComponentsWith(const SceneObject& object)
{
    // The filter keeps the order of the components. Streams depend on that, because a packet names
    // its streamer by its position in this list.
    std::vector<Ref<Component>> components = object.GetAll<Component>();
    std::erase_if(components, [](const Ref<Component>& each) { return !dynamic_cast<Interface*>(each.Pointer()); });
    return components;
}

} // namespace

Ref<SceneObject> NetworkObjects::Instantiate(
    Ownership ownership, std::string_view templateName, Vec3 position, Quat rotation, const std::vector<NetValue>& data)
{
    const Ref<SceneObject> original = NetworkTemplate(templateName);
    if (!original)
        throw std::invalid_argument(
            fmt::format("there is no template \"{}\" with a NetworkView on its root", templateName));
    RoomSession& session = Session();
    // Room objects are created by the master alone. A refusal is logged and gives an empty
    // reference, while an unknown template throws, so callers have to expect both.
    if (!session.room || (ownership == Ownership::Room && session.master != session.local->number)) {
        Log::Warning(
            "\"{}\" was not created: this client is {}", templateName, session.room ? "not the master" : "in no room");
        return {};
    }

    const int id = NextViewId();
    const RoomPlayerPtr owner = ownership == Ownership::Player ? session.local : nullptr;
    // Sent before the hooks run, so that the calls they make find the object on the other clients.
    WireWriter request = Message(RoomRequest::Spawn);
    // `ReceiveSpawn` reads these fields in the same order: id, owner, template, position,
    // rotation, then the counted data. A change here needs the same change there.
    request.I32(id).I32(owner ? owner->number : theRoom).Text(templateName);
    request.F32(position.x).F32(position.y).F32(position.z);
    request.F32(rotation.x).F32(rotation.y).F32(rotation.z).F32(rotation.w);
    request.Count(data.size());
    for (const NetValue& value : data)
        request.Raw(value.Encoded());
    session.SendToRoom(request);
    return Create(original, {id, owner, position, rotation, data});
}

void NetworkObjects::ReceiveSpawn(WireReader& notice)
{
    Creation creation;
    creation.id = notice.I32();
    // Where this finds nobody, as for a room object, the owner stays null and `NetworkView::Owner`
    // resolves to the master.
    creation.owner = Session().FindPlayer(notice.I32());
    const std::string templateName = notice.Text();
    // The braces matter: they guarantee evaluation from left to right, so x, y and z are read in
    // wire order. Arguments in parentheses would have no fixed order.
    creation.position = Vec3{notice.F32(), notice.F32(), notice.F32()};
    creation.rotation = Quat{notice.F32(), notice.F32(), notice.F32(), notice.F32()};
    for (std::size_t left = notice.Count(); left > 0; --left)
        creation.data.push_back(NetCodec::Decode<NetValue>(notice));

    // Checked after the whole notice has been decoded, so a malformed message or unknown template
    // throws before anything is created.
    const Ref<SceneObject> original = NetworkTemplate(templateName);
    if (!original)
        throw WireError("not a networked template");
    Create(original, std::move(creation));
}

Ref<SceneObject> NetworkObjects::Create(Ref<SceneObject> original, Creation creation)
{
    // Nobody would send a copy again that a scene load has destroyed.
    const bool outlivesScene = Session().IsInOnlineRoom() && !(creation.owner && creation.owner->isLocal);
    return ::Instantiate(original, {}, [&](SceneObject& object) {
        object.SetPosition(creation.position);
        object.SetRotation(creation.rotation);
        if (outlivesScene)
            object.KeepAcrossScenes();
        // `NetworkTemplate` has made sure that the template's root has a view. The ids that
        // `NextViewId` hands out start at 65536, so `NetworkView::OnCreate` does not take such a
        // view for a fixed one.
        const Ref<NetworkView> view = object.Get<NetworkView>();
        view->id = creation.id;
        view->owner = creation.owner;
        view->data = std::move(creation.data);
        views[creation.id] = view;
    });
}

int NetworkObjects::NextViewId()
{
    // Each player has a block of 65536 ids. Player 3 starts at 196608, and with `lastSerial` at 0
    // the first id tried is 196609. The offline number -1 is raised to 1, which keeps the ids
    // clear of the fixed range. For the highest player number, 32767, the last id is 2147483647,
    // which just fits an int.
    const int first = std::max(Session().local->number, 1) * viewsPerPlayer;
    for (int tries = 0; tries < viewsPerPlayer; ++tries) {
        // The search goes on from the last serial and wraps from 65535 to 0, so a freed id is not
        // taken again at once. Entries whose view is gone still count as taken.
        lastSerial = (lastSerial + 1) % viewsPerPlayer;
        if (!views.contains(first + lastSerial))
            return first + lastSerial;
    }
    throw std::length_error("too many networked objects");
}

void NetworkObjects::Destroy(SceneObject& object)
{
    const Ref<NetworkView> view = object.Get<NetworkView>();
    // Fixed, local and unregistered views skip this block: their objects are destroyed here
    // without a message.
    if (view && view->id >= viewsPerPlayer && IsRegistered(*view)) {
        if (!view->IsMine() && Session().master != Session().local->number)
            return Log::Warning("{} was not destroyed: this client is neither its owner nor the master", object.Path());
        // Erased before the object is destroyed, so that `OnViewDestroyed` finds the view
        // unregistered and sends no second despawn.
        views.erase(view->id);
        Session().SendToRoom(Message(RoomRequest::Despawn).I32(view->id));
    }
    object.Destroy();
}

void NetworkObjects::ReceiveDespawn(WireReader& notice)
{
    const int id = notice.I32();
    if (const Ref<NetworkView> view = Find(id))
        view->Object().Destroy();
    // Done even when no view was found: this frees the id of a room object whose entry
    // `OnViewDestroyed` had kept.
    views.erase(id);
}

void NetworkObjects::RemoveObjectsOf(const RoomPlayerPtr& owner)
{
    // The map is sorted by id, so starting at 65536 passes over the fixed views of the scene.
    for (auto entry = views.lower_bound(viewsPerPlayer); entry != views.end();) {
        const Ref<NetworkView> view = entry->second;
        // With an owner given, entries without a living view stay, since their owner can no longer
        // be told. With null every entry from here on is removed.
        if (owner && !(view && view->owner == owner)) {
            ++entry;
            continue;
        }
        entry = views.erase(entry);
        if (!view)
            continue;
        // To the end of its last frame the object stays with whoever controlled it.
        view->owner = view->Owner();
        view->Object().Destroy();
    }
}

bool NetworkObjects::Fix(NetworkView& view, int id)
{
    // A holder that has been destroyed reads as null, so its id can be taken over.
    const Ref<NetworkView> holder = Find(id);
    if (holder && holder.Pointer() != &view)
        return false;
    // Without this a view that changes its id would be found under both the old and the new one.
    if (IsRegistered(view))
        views.erase(view.id);
    view.id = id;
    views[id] = &view;
    return true;
}

void NetworkObjects::OnViewDestroyed(NetworkView& view)
{
    // Covers local views, and those whose entry was already removed by `Destroy`, `ReceiveDespawn`
    // or `RemoveObjectsOf`.
    if (!IsRegistered(view))
        return;
    // The service still counts the id of a room object as taken, so its entry stays to keep the id from being reused.
    if (view.id >= viewsPerPlayer && !view.owner && Session().IsInOnlineRoom())
        return;
    views.erase(view.id);
    // The copies of an object that its owner destroyed like any other would otherwise stand frozen.
    if (view.owner && view.owner->isLocal)
        Session().SendToRoom(Message(RoomRequest::Despawn).I32(view.id));
}

Ref<NetworkView> NetworkObjects::Find(int id) const
{
    const auto found = views.find(id);
    return found == views.end() ? nullptr : found->second;
}

// Compares the view itself and not just its id, because another view may hold the entry by now.
bool NetworkObjects::IsRegistered(NetworkView& view) const { return Find(view.id).Pointer() == &view; }

void NetworkObjects::SendCall(NetworkView& view, std::int32_t target, std::string_view name, NetBytesView arguments)
{
    // A local view sends nothing, yet its own part of a call still runs through `RunOwnCall`.
    if (IsRegistered(view))
        Session().SendToRoom(Message(RoomRequest::Call).I32(target).I32(view.id).Text(name).Raw(arguments));
}

void NetworkObjects::RunOwnCall(NetworkView& view, std::string_view name, NetBytesView arguments)
{
    RunCall(view, Session().local->number, name, arguments);
}

void NetworkObjects::ReceiveCall(WireReader& notice)
{
    // The notice has the sender's number where the request had the target. The arguments have no
    // length of their own and fill the rest of the message.
    const int sender = notice.I32();
    const Ref<NetworkView> view = Find(notice.I32());
    const std::string name = notice.Text();
    if (view)
        RunCall(*view, sender, name, notice.Rest());
}

void NetworkObjects::RunCall(NetworkView& view, int sender, std::string_view name, NetBytesView arguments)
{
    // For a room view `Owner` gives the master, so `From::Owner` then admits the master's calls.
    const bool fromOwner = view.Owner()->number == sender;
    const bool fromMaster = !Session().room || Session().master == sender;
    std::string refusal = "no component takes it";
    bool taken = false;
    for (const Ref<Component>& component : ComponentsWith<RemoteCallTarget>(view.Object())) {
        // A call that ran earlier in this loop may have destroyed a component further down the
        // list.
        if (!component)
            continue;
        // `DescribeCalls` offers its functions to `calls`, and the one with the wanted name
        // decodes the arguments and sets `invoke`. If player 2 calls a `From::Owner` function on a
        // view of player 3, `Accepts` throws and the text becomes the refusal.
        RemoteCalls calls(*component, name, arguments, sender, fromOwner, fromMaster);
        try {
            dynamic_cast<RemoteCallTarget&>(*component).DescribeCalls(calls);
        } catch (const WireError& error) {
            refusal = error.what();
        }
        // Several components may take the same call. The warning below appears when none did, with
        // the last refusal as its reason.
        if (calls.invoke) {
            taken = true;
            RunGuarded(component.Pointer(), name, calls.invoke);
        }
    }
    if (!taken)
        Log::Warning("Remote call \"{}\" of player {} to {} dropped: {}", name, sender, view.Object().Path(), refusal);
}

void NetworkObjects::SendStreams()
{
    // With the next round due at 1000 ms, a call at 1016 sets the following one to 1050, not 1066.
    // A call at 1075 is a full interval late, so the beat restarts and the next round is due at
    // 1125.
    const double nowMs = SteadyMilliseconds();
    if (nowMs < nextStreamMs || Session().players.size() < 2)
        return;
    // Keeping to the beat gives the full rate whatever the frame rate; after a stall the beat starts anew.
    nextStreamMs = (nowMs - nextStreamMs < streamIntervalMs ? nextStreamMs : nowMs) + streamIntervalMs;

    // Collected first because `WriteStream` may create or destroy objects, which would change
    // `views` during the loop. The second loop checks again for views that are gone by then.
    std::vector<Ref<NetworkView>> mine;
    for (const auto& [id, view] : views) {
        if (view && view->IsMine())
            mine.push_back(view);
    }
    for (const Ref<NetworkView>& view : mine) {
        if (view)
            SendStreamsOf(*view);
    }
}

void NetworkObjects::SendStreamsOf(NetworkView& view)
{
    const std::vector<Ref<Component>> streamers = ComponentsWith<NetStreamer>(view.Object());
    for (std::size_t index = 0; index < streamers.size(); ++index) {
        const Ref<Component> streamer = streamers[index];
        // Skipped streamers still use up their index, so the numbering matches the receiver's
        // list, which includes components that are not live.
        if (!streamer || !streamer->IsLive())
            continue;
        RunGuarded(streamer.Pointer(), "WriteStream", [&] {
            StreamWriter stream;
            dynamic_cast<NetStreamer&>(*streamer).WriteStream(stream);
            // The room is checked again here because `WriteStream` may itself have left it.
            if (stream.count == 0 || !Session().IsInOnlineRoom())
                return;
            WireWriter packet = Message(RoomRequest::Stream);
            packet.I32(view.id)
                .U8(static_cast<std::uint8_t>(index))
                .U32(static_cast<std::uint32_t>(Session().ClockMs()));
            Session().link->SendUnreliable(packet.Count(stream.count).Raw(stream.writer.Bytes()).Bytes());
        });
    }
}

void NetworkObjects::ReceiveStream(WireReader& notice)
{
    const Ref<NetworkView> view = Find(notice.I32());
    const std::size_t index = notice.U8();
    const double sendTime = notice.U32() / 1000.0;
    // Read to move past it: the reader takes values one by one and does not need the count.
    notice.Count();
    // A packet may still arrive for a room view after this client has become master, and must not
    // overwrite the state it now controls.
    if (!view || view->IsMine())
        return;
    const std::vector<Ref<Component>> streamers = ComponentsWith<NetStreamer>(view->Object());
    if (index >= streamers.size())
        return;

    RunGuarded(streamers[index].Pointer(), "ReadStream", [&] {
        try {
            StreamReader stream(notice, sendTime);
            dynamic_cast<NetStreamer&>(*streamers[index]).ReadStream(stream);
        } catch (const WireError&) {
            // Not logged: a faulty owner would repeat it 20 times a second.
        }
    });
}
