#pragma once

#include "platform/realtime/room.h"
#include "platform/scene/component.h"

/// Who receives a remote call. Where that includes this client, its part runs before `Call` returns.
enum class To {
    Others,
    All,
    Master,
    OthersBuffered, ///< Also those who join later, for as long as the sender and the object are there.
    AllBuffered,
};

/// Who may send a remote call.
enum class From {
    Anyone,
    Owner, ///< Of the view; for the room's views, the master.
    Master,
};

/// Gives its object an identity that all clients of a room share, for remote calls and streams.
///
/// `<NetworkView id="5"/>` is fixed in a scene and belongs to the room. `<NetworkView/>` on a template's root gets its
/// id and owner from `RoomClient::Instantiate`. Without an id a view is local: mine, and heard by nobody else.
class NetworkView final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnDestroy() override;

    int Id() const { return id; }
    /// Makes this a fixed view, 1 to 65535. False, changing nothing, when a living view has the id.
    bool SetId(int fixedId);

    /// Owned by the local player, or by the room while this client is master or in no online room.
    bool IsMine() const;
    /// Who controls it: for the room's views the master, and the local player when there is nobody else.
    RoomPlayerPtr Owner() const;
    /// 0 offline and for the room's views.
    int OwnerNumber() const;
    /// What was given to `RoomClient::Instantiate`; none beyond its end.
    const NetValue& Data(std::size_t index) const;

    /// Runs the call of that name on the object's `RemoteCallTarget`s. The arguments must have exactly the types of
    /// the receiving function's parameters: `1.f` for a float, not `1`.
    template <class... Args>
    void Call(std::string_view name, To receivers, const Args&... arguments)
    {
        Send(name, receivers, Pack(arguments...));
    }

    /// To one player, who may be the local one. Does nothing for a player who has left.
    template <class... Args>
    void Call(std::string_view name, const RoomPlayerPtr& receiver, const Args&... arguments)
    {
        Send(name, receiver, Pack(arguments...));
    }

private:
    friend class NetworkObjects;

    template <class... Args>
    static WireWriter Pack(const Args&... arguments)
    {
        WireWriter writer;
        NetCodec::EncodeList(writer, arguments...);
        return writer;
    }

    void Send(std::string_view name, To receivers, const WireWriter& arguments);
    void Send(std::string_view name, const RoomPlayerPtr& receiver, const WireWriter& arguments);

    int id = 0;
    RoomPlayerPtr owner; ///< Null for the room's views and local ones.
    std::vector<NetValue> data;
};

class RemoteCallTarget;

/// Collects the calls that a component accepts.
class RemoteCalls {
public:
    /// A call from somebody else than `allowed`, or with other arguments than the function takes, is dropped.
    template <class Class, class... Parameters>
    void Add(std::string_view name, void (Class::*function)(Parameters...), From allowed = From::Anyone)
    {
        if (!Accepts(name, allowed))
            return;
        std::tuple<std::remove_cvref_t<Parameters>...> values;
        WireReader reader(arguments);
        NetCodec::DecodeList(reader, values);
        invoke = [self = &dynamic_cast<Class&>(target), function, values = std::move(values)] {
            std::apply([&](const auto&... all) { (self->*function)(all...); }, values);
        };
    }

    /// The number of the player who sent the call; the local one for its own part of a call.
    int Sender() const { return sender; }

private:
    friend class NetworkObjects;

    RemoteCalls(Component& target, std::string_view wanted, NetBytesView arguments, int sender, bool fromOwner,
        bool fromMaster);
    bool Accepts(std::string_view name, From allowed) const;

    Component& target;
    std::string_view wanted;
    NetBytesView arguments;
    int sender;
    bool fromOwner, fromMaster;
    std::function<void()> invoke;
};

/// Inherited by a component that takes remote calls through the view on its object, active or not.
class RemoteCallTarget {
public:
    virtual void DescribeCalls(RemoteCalls& calls) {}

protected:
    ~RemoteCallTarget() = default;
};

/// The usual base of a component that sits beside a view.
///
///     void DescribeCalls(RemoteCalls& calls) override { calls.Add("Open", &Gate::Open, From::Owner); }
///     void Open(float seconds);
///     ...
///     Call("Open", To::All, 3.f);
class NetworkComponent : public Component, public RemoteCallTarget {
public:
    /// Absent when the object has none.
    Ref<NetworkView> View() const;
    /// False without a view.
    bool IsMine() const;

    template <class Receivers, class... Args>
    void Call(std::string_view name, const Receivers& receivers, const Args&... arguments) const
    {
        View()->Call(name, receivers, arguments...);
    }

private:
    mutable Ref<NetworkView> cachedView;
};

class StreamWriter {
public:
    template <class... T>
    void Write(const T&... values)
    {
        (NetCodec::Encode(writer, values), ...);
        count += sizeof...(T);
    }

private:
    friend class NetworkObjects;

    WireWriter writer;
    std::size_t count = 0;
};

/// Gives the values in the order and with the types in which they were written. Anything else throws, which quietly
/// ends the reading of that packet.
class StreamReader {
public:
    template <class T>
    T Next()
    {
        return NetCodec::Decode<T>(reader);
    }

    /// Assigns all of them or none.
    template <class... T>
    void Read(T&... values)
    {
        std::tie(values...) = std::tuple<T...>{Next<T>()...};
    }

    /// When the owner wrote the packet, on `RoomClient::NetworkTime`.
    double SendTime() const { return sendTime; }

private:
    friend class NetworkObjects;

    StreamReader(WireReader reader, double sendTime) : reader(reader), sendTime(sendTime) {}

    WireReader reader;
    double sendTime;
};

/// Inherited by a component beside a view whose state goes from the owner to the copies 20 times a second, while it
/// is live and somebody else is in the room. Packets may be lost, but never arrive out of order.
class NetStreamer {
public:
    /// Writing nothing sends nothing.
    virtual void WriteStream(StreamWriter& stream) = 0;
    virtual void ReadStream(StreamReader& stream) = 0;

protected:
    ~NetStreamer() = default;
};
