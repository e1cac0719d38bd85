#pragma once

#include "platform/realtime/network_view.h"

#include <map>

class PlayerManager_2;

/// Changes of a character's animator that every client must see, later joiners too. Each call is kept by the room, so
/// none is for every frame. While the model is inactive the changes wait.
class PlayerAnimator final : public NetworkComponent {
public:
    static constexpr char METHOD_SET_BOOL[] = "SetBool", METHOD_SET_FLOAT[] = "SetFloat",
                          METHOD_CROSSFADE[] = "CrossFade";

    static Ref<PlayerAnimator> GetMyPlayerAnimator() { return _onMyPlayer; }
    static Ref<PlayerAnimator> GetOtherPlayerAnimator(int PlayerId);

    void Describe(Fields& fields) override;
    void DescribeCalls(RemoteCalls& calls) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void SetBool(const std::string& key, bool newValue);
    void SetFloat(const std::string& key, float newValue);
    /// `time` is a share of the state's length.
    void CrossFade(const std::string& key, float time);

private:
    bool IsModelActive() const;

    static inline Ref<PlayerAnimator> _onMyPlayer;
    static inline std::vector<Ref<PlayerAnimator>> _others;

    Ref<PlayerManager_2> playerManager;
    int _playerId = 0;
    std::map<std::string, bool> _queryBools;
    std::map<std::string, float> _queryFloats, _queryCrossFades;
};
