#pragma once

#include "platform/web/web_socket.h"

#include <condition_variable>
#include <deque>
#include <mutex>

/// A WebSocket client whose events can be awaited in order: "open", each message, "error: why", "closed".
class SocketProbe {
    // Before the client, whose thread uses them until it is destroyed.
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::string> events;

    void Note(std::string event)
    {
        const std::lock_guard lock(mutex);
        events.push_back(std::move(event));
        arrived.notify_all();
    }

public:
    explicit SocketProbe(const std::string& url)
        : client(url,
              {.onOpen = [this] { Note("open"); },
                  .onMessage = [this](std::string bytes) { Note(std::move(bytes)); },
                  .onError = [this](const std::string& why) { Note("error: " + why); },
                  .onClose = [this] { Note("closed"); }})
    {
    }

    std::string Next()
    {
        std::unique_lock lock(mutex);
        if (!arrived.wait_for(lock, std::chrono::seconds(20), [this] { return !events.empty(); }))
            return "nothing happened";
        std::string event = std::move(events.front());
        events.pop_front();
        return event;
    }

    WebSocketClient client;
};
