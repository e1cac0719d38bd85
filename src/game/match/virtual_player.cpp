/*
 * Recognises the local player's record by comparing its Id with the local room number in decimal.
 */
#include "game/match/virtual_player.h"

#include "platform/realtime/room_client.h"

bool VirtualPlayer::IsMyPlayer() const { return Id == std::to_string(RoomClient::LocalPlayer()->number); }
