/*
 * Implements the part of remote calls and view identity that components touch, on top of
 * `NetworkObjects`, which holds the registry and the transport. A view enters itself in `OnCreate`
 * if it has a fixed id and reports its end in `OnDestroy`. `Send` decides for each group of
 * receivers whether a call goes to the room, runs here, or both. On arrival `RemoteCalls` matches
 * the name and the sender before a function is prepared.
 */
#include "platform/realtime/network_view.h"

#include "platform/realtime/network_objects.h"
#include "platform/realtime/room_session.h"

void NetworkView::Describe(Fields& fields) { fields.Add("id", id); }

void NetworkView::OnCreate()
{
    // Leaves out 0, which is a local view, and ids from 65536 up, which `NetworkObjects::Create`
    // registers itself.
    const bool isFixed = id != 0 && id < protocol::viewsPerPlayer;
    if (isFixed && !SetId(id)) {
        Log::Error("{}: another view has the id {}", Object().Path(), id);
        // Falls back to a local view, so that it does not go on carrying an id that belongs to
        // another.
        id = 0;
    }
}

void NetworkView::OnDestroy() { World::Use<NetworkObjects>().OnViewDestroyed(*this); }

bool NetworkView::SetId(int fixedId)
{
    if (fixedId <= 0 || fixedId >= protocol::viewsPerPlayer)
        throw std::invalid_argument("the id of a fixed view is 1 to 65535");
    return World::Use<NetworkObjects>().Fix(*this, fixedId);
}

bool NetworkView::IsMine() const { return Owner()->isLocal; }

RoomPlayerPtr NetworkView::Owner() const
{
    if (owner)
        return owner;
    const RoomSession& session = World::Use<RoomSession>();
    // A view without an id skips the lookup and belongs to the local player even when somebody
    // else is master.
    const RoomPlayerPtr master = id != 0 ? session.FindPlayer(session.master) : nullptr;
    return master ? master : session.local;
}

int NetworkView::OwnerNumber() const { return owner && owner->number > 0 ? owner->number : 0; }

const NetValue& NetworkView::Data(std::size_t index) const
{
    // Static, so that the returned reference stays valid after the call.
    static const NetValue none;
    return index < data.size() ? data[index] : none;
}

void NetworkView::Send(std::string_view name, To receivers, const WireWriter& arguments)
{
    NetworkObjects& objects = World::Use<NetworkObjects>();
    if (receivers == To::Master) {
        const RoomSession& session = World::Use<RoomSession>();
        if (session.IsInOnlineRoom() && session.master != session.local->number)
            return objects.SendCall(*this, protocol::toMaster, name, arguments.Bytes());
        return objects.RunOwnCall(*this, name, arguments.Bytes());
    }
    const bool buffered = receivers == To::OthersBuffered || receivers == To::AllBuffered;
    // Sent before the local part runs, so calls made from inside that part follow this one on the
    // wire.
    objects.SendCall(*this, buffered ? protocol::toOthersBuffered : protocol::toOthers, name, arguments.Bytes());
    if (receivers == To::All || receivers == To::AllBuffered)
        objects.RunOwnCall(*this, name, arguments.Bytes());
}

void NetworkView::Send(std::string_view name, const RoomPlayerPtr& receiver, const WireWriter& arguments)
{
    NetworkObjects& objects = World::Use<NetworkObjects>();
    if (receiver && receiver->isLocal)
        objects.RunOwnCall(*this, name, arguments.Bytes());
    else if (receiver && World::Use<RoomSession>().FindPlayer(receiver->number) == receiver)
        objects.SendCall(*this, receiver->number, name, arguments.Bytes());
}

RemoteCalls::RemoteCalls(
    Component& target, std::string_view wanted, NetBytesView arguments, int sender, bool fromOwner, bool fromMaster)
    : target(target), wanted(wanted), arguments(arguments), sender(sender), fromOwner(fromOwner), fromMaster(fromMaster)
{
}

bool RemoteCalls::Accepts(std::string_view name, From allowed) const
{
    if (name != wanted)
        return false;
    // Throws instead of returning false, so that `RunCall` can log why the call was dropped.
    if ((allowed == From::Owner && !fromOwner) || (allowed == From::Master && !fromMaster))
        throw WireError("the sender may not make it");
    return true;
}

Ref<NetworkView> NetworkComponent::View() const
{
    // A missing view is not remembered: the lookup is repeated until one is found.
    if (!cachedView)
        cachedView = Get<NetworkView>();
    return cachedView;
}

bool NetworkComponent::IsMine() const
{
    const Ref<NetworkView> view = View();
    return view && view->IsMine();
}
