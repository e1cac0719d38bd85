#pragma once

// How both ends of a link set up ENet. Not for headers that the game includes.

#include <enet/enet.h>

#include <algorithm>

/// Once the peer is connected.
inline void TunePeer(ENetPeer& peer)
{
    // Left alone, the throttle drops streams even on a clean link.
    enet_peer_throttle_configure(&peer, 5000, 2, 0);
    // Heartbeats decide whether the link lives; this limit only ends a peer that never acknowledges.
    enet_peer_timeout(&peer, 0, 30'000, 30'000);
}

/// Call many times a second. ENet doubles a command's wait at every repeat without bound, and repeats nothing else
/// while the oldest command waits, so a few unlucky losses in a row would stall a living link for a minute.
inline void LimitRepeatDelay(ENetPeer& peer)
{
    const enet_uint32 limitMs = std::max<enet_uint32>(500, peer.roundTripTime + 4 * peer.roundTripTimeVariance);
    ENetList* sent = &peer.sentReliableCommands;
    for (ENetListIterator node = enet_list_begin(sent); node != enet_list_end(sent); node = enet_list_next(node)) {
        enet_uint32& waitMs = reinterpret_cast<ENetOutgoingCommand*>(node)->roundTripTimeout;
        waitMs = std::min(waitMs, limitMs);
    }
    peer.nextTimeout = peer.host->serviceTime;
}
