/*
 * Feeds keys, mouse, stick and touches to the local character and checks what they do to its
 * movement, view, animation, weapon, emotions and key bindings. Most tests enter the floor scene,
 * feed input, step some frames so that it is taken up, and compare the character with worked-out
 * values. Walking is often read from the motor's input direction, which is in world axes and so
 * changes when the view turns. Key bindings and speed multipliers are reached through static
 * calls, so some tests need no scene.
 */
#include "character_test.h"

#include "game/character/emotions/emotions.h"
#include "game/character/input/action_buttons.h"
#include "game/character/input/camera_rotate.h"
#include "game/character/input/key_input_keeper.h"
#include "game/character/input/move_controller.h"
#include "game/character/player/player_animator.h"
#include "game/character/player/player_effects.h"
#include "game/character/player/player_speed_controller.h"
#include "game/character/player/player_suit.h"
#include "game/character/view/camera_controller.h"
#include "game/character/view/name_tags.h"
#include "game/character/view/third_person_cameras.h"
#include "game/combat/weapons/weapon.h"
#include "game/core/events.h"
#include "game/player_data/items/user_suits.h"
#include "game/ui/hud/interface_controller.h"
#include "game/ui/hud/name_tags.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/base/enum_names.h"
#include "platform/base/settings.h"
#include "platform/physics/character_motor.h"
#include "platform/render/camera.h"

#include <algorithm>

namespace {

using CharacterControl = CharacterTest;

TEST_F(CharacterControl, WalksWhereItLooksAndJumpsOnlyFromTheGround)
{
    Enter();
    // 562.5 units to the side turn the view by 90 degrees. At the same rate -5000 would tilt it by
    // 800, so the 80 read below is the limit of the pitch.
    InputFeed::MoveMouseBy({562.5f, -5000});
    Step(2);
    EXPECT_NEAR(me->Object().Euler().y, 90, 0.1f);
    EXPECT_NEAR(me->cam_fps->Object().Euler().x, 80, 0.1f);

    InputFeed::Press(KeyCode::W);
    RunFor(1);
    EXPECT_TRUE(IsNear(Position(), spawn + Vec3(5.8f, 0, 0), 0.3f));
    // W is held, yet moveX is 1, because the character now faces along the world's x axis.
    EXPECT_NEAR(me->anim()->GetFloat("moveX"), 1, 0.01f);
    EXPECT_EQ(me->anim()->CurrentState(), "Walk");

    // Counts the recently heard sounds whose clip is not a footstep. Comparing the count before
    // and after the jump reveals any extra sound.
    const auto othersThanSteps = [] {
        return std::ranges::count_if(
            Sound::Recent(60), [](const Sound::Heard& heard) { return !heard.clip.starts_with("step"); });
    };
    const auto heard = othersThanSteps();
    float highest = 0;
    // Space is tapped every few frames, mostly in mid-air. If a jump could start there, the peak
    // would exceed a single jumpHeight.
    for (int i = 0; i < 8; ++i) {
        Tap(KeyCode::Space);
        highest = std::max(highest, Position().y);
    }
    EXPECT_NEAR(highest, me->motor->jumpHeight, 0.1f);
    RunFor(1);
    EXPECT_TRUE(me->motor->IsGrounded());
    EXPECT_EQ(othersThanSteps(), heard) << "a jump and its landing sound only by their footsteps";
}

TEST_F(CharacterControl, AGamePadStickWalksSquaredAndIgnoresWhatStopsTheKeys)
{
    Enter();
    // An emotion in progress blocks the keys, so W gives nothing, while the stick still works: 0.5
    // squared is 0.25.
    me->emotionEnabled = true;
    InputFeed::Press(KeyCode::W);
    InputFeed::MoveStick({0.5f, 0});
    Step();
    EXPECT_TRUE(IsNear(DesktopMoveController().InputMovement(), {}));
    EXPECT_TRUE(IsNear(JoystickMoveController().InputMovement(), {0.25f, 0, 0}));
    // A full diagonal has length 1.41 and is cut to 1, which gives 0.7071 on each axis.
    InputFeed::MoveStick({-1, 1});
    Step();
    EXPECT_TRUE(IsNear(JoystickMoveController().InputMovement(), {-0.7071f, 0, 0.7071f}, 0.001f));
}

TEST_F(CharacterControl, OneFingerWalksWhileAnotherLooks)
{
    Preferences::SetBool("HideJoystick", true);
    // Touch control has to work alike in the Android build and in a mobile browser, which is why
    // the same moves run for both.
    for (const auto& [platform, browser] : {std::pair{"platform=android", false}, {"platform=web", true}}) {
        AppSettings::Override(platform);
        WebGLSocialHandler::IsWebGLMobile = browser;
        Enter();
        // With the joystick hidden, the place where the finger lands becomes the centre, so the
        // touch alone gives no movement. Moving 35 up is half the reach of 70, and 0.5 squared is
        // 0.25.
        InputFeed::TouchDown(1, {300, 250});
        Step(2);
        EXPECT_TRUE(IsNear(me->motor->inputMoveDirection, {}));
        InputFeed::TouchMove(1, {300, 285});
        Step(5);
        EXPECT_TRUE(IsNear(me->motor->inputMoveDirection, {0, 0, 0.25f}));

        InputFeed::TouchDown(2, {700, 400});
        Step(2);
        // The second finger crosses 0.3 of the 1280 wide screen, which turns the view by 90
        // degrees. The first finger still pushes forward, now at full strength, so the walk points
        // to world right.
        InputFeed::TouchMove(2, {700 + 1280 * 0.3f, 400});
        InputFeed::TouchMove(1, {300, 600});
        Step(3);
        EXPECT_TRUE(IsNear(me->motor->inputMoveDirection, Axis::right, 0.01f));

        InputFeed::ReleaseAll();
        Step(3);
        EXPECT_TRUE(IsNear(me->motor->inputMoveDirection, {}));
        EXPECT_FALSE(SceneObject::Find("LeftJoystick"));
    }
}

TEST_F(CharacterControl, TheJoystickTakesAFingerFromTheLeftHalfAndHoldsItsDirectionUntilLifted)
{
    AppSettings::Override("platform=android");
    Enter();
    const Ref<SceneObject> knob = SceneObject::Find("Knob");
    const Vec2 base{170, 200}; // Where the joystick stands, with a reach of 70.
    const struct {
        Vec2 down, to;
        Vec3 walk;
    } touches[] = {
        {{640, 200}, {300, 200}, {}}, // Not left of the middle.
        {base + Vec2(35, 0), base + Vec2(35, 0), {0.25f, 0, 0}},
        {base + Vec2(140, 0), base + Vec2(140, 0), Axis::right},
        {base, base + Vec2(0, -35), {0, 0, -0.25f}},
    };
    for (const auto& c : touches) {
        InputFeed::TouchDown(1, c.down);
        Step(2);
        if (c.to != c.down)
            InputFeed::TouchMove(1, c.to);
        Step(2);
        EXPECT_TRUE(IsNear(me->motor->inputMoveDirection, c.walk, 0.01f)) << c.down.x << ' ' << c.to.y;
        // A finger that does not move must keep its direction, so the same value is checked again
        // five frames later.
        Step(5);
        EXPECT_TRUE(IsNear(me->motor->inputMoveDirection, c.walk, 0.01f)) << "a finger held still";
        InputFeed::TouchUp(1);
        Step(2);
        EXPECT_TRUE(IsNear(me->motor->inputMoveDirection, {}));
        EXPECT_TRUE(IsNear(knob->LocalPosition(), {}));
    }
}

TEST_F(CharacterControl, ATouchTurnsTheViewByTheShareOfTheScreenItsFingerCrosses)
{
    Enter();
    MobileCameraRotate look;
    // The touch is read by calling DoRotate directly, after a step that delivers the input. Each
    // result is the turn since the previous call.
    const auto turn = [&] {
        Step();
        return look.DoRotate();
    };
    InputFeed::TouchDown(1, {640, 300}); // The middle is not the right half.
    turn();
    InputFeed::TouchMove(1, {960, 300});
    EXPECT_TRUE(IsNear(turn(), {}));
    InputFeed::TouchUp(1);
    turn();

    const struct {
        std::optional<Vec2> to; ///< None: the finger is held still.
        // Turns are shares of the 1280 by 720 screen: 320 across is 0.25 of yaw and 72 up is -0.1
        // of pitch. The last drag undoes both at once.
        Vec3 turned;
    } drags[] = {{Vec2(1000, 300), {0, 0.25f, 0}}, {std::nullopt, {}}, {Vec2(1000, 372), {-0.1f, 0, 0}},
        {Vec2(680, 300), {0.1f, -0.25f, 0}}};
    InputFeed::TouchDown(2, {680, 300});
    EXPECT_TRUE(IsNear(turn(), {}));
    InputFeed::TouchDown(3, {1200, 100});
    for (const auto& c : drags) {
        if (c.to)
            InputFeed::TouchMove(2, *c.to);
        InputFeed::TouchMove(3, {1100, 600}); // A second finger on the right half is ignored.
        EXPECT_TRUE(IsNear(turn(), c.turned, 0.001f)) << c.turned.x << ' ' << c.turned.y;
    }
    EXPECT_EQ(look.GetAimSensitivity(), 600);
    InputFeed::TouchUp(2);
    turn();
    // Finger 2 is gone, but finger 3 does not inherit the view although it is still down and
    // moving.
    InputFeed::TouchMove(3, {900, 600});
    EXPECT_TRUE(IsNear(turn(), {})) << "a finger that came down while another turned the view";
}

TEST_F(CharacterControl, ThirdPersonCameraStaysBeforeAWallAndHidesTheHelmetWhenClose)
{
    Enter();
    std::string heard;
    Events::broadcastString.Subscribe(me, [&](const std::string& text) { heard += text + ' '; });
    Tap(KeyCode::C);
    ASSERT_EQ(Camera::Main(), me->cam_tps);
    // The character looks along +z, so this is how far the camera stands behind it. Without an
    // obstacle that is 3.25 m.
    const auto distance = [&] { return spawn.z - me->cam_tps->Object().Position().z; };
    EXPECT_NEAR(distance(), 3.25f, 0.01f);

    // A camera pushed into the head would see the shoulders across the view, so the body is not drawn then.
    const auto bodyShown = [&] {
        return me->rotator_head()->LocalScale().x == 1 && me->Object().FindDescendant("Torso")->IsActive();
    };
    // The collider is shifted by half its depth, so the wall's front face lies exactly at the
    // object's position and `gap` is the true distance to it.
    const Ref<SceneObject> wall =
        BuildFromXml(R"(<Object name="Wall"><BoxCollider center="0 0 -0.5" size="9 9 1"/></Object>)");
    struct Case {
        float gap, placed;
        bool shown;
    };
    // The camera keeps half a metre before the wall: a gap of 2 places it at 1.5 and 1.32 at 0.82.
    // A gap of 0.42 would put it past the head, so it stops at 0.05, where the body is hidden.
    for (const auto& [gap, placed, shown] : {Case{2, 1.5f, true}, {1, 0.5f, true}, {1.32f, 0.82f, true},
             {1.4f, 0.9f, true}, {0.42f, 0.05f, false}, {2, 1.5f, true}, {0.42f, 0.05f, false}}) {
        wall->SetPosition(spawn - Axis::forward * gap);
        // Two frames per position show that neither the camera nor the body flickers while the
        // wall stands still.
        for (int frame = 0; frame < 2; ++frame) {
            Step();
            EXPECT_NEAR(distance(), placed, 0.06f);
            EXPECT_EQ(bodyShown(), shown) << "the wall " << gap << " behind, "
                                          << Distance(me->cam_tps->Object().Position(), me->rotator_head()->Position());
        }
    }
    // The camera ignores a collider tagged as a door and goes back to its full distance.
    wall->SetTag("Door");
    Step();
    EXPECT_NEAR(distance(), 3.25f, 0.01f);
    EXPECT_TRUE(bodyShown());
    // The helmet hides at 0.5 m, earlier than the body, and returns as the camera moves out to
    // 0.9. The two stops at 0.05 and the way out after each give the other two pairs. Each change
    // is announced once, although every position lasts two frames.
    EXPECT_EQ(heard, "ShowBody HideHelmet ShowHelmet HideHelmet ShowHelmet HideHelmet ShowHelmet ");
    wall->SetTag("Untagged");
    Step();
    // One tap leaves third person and the next returns to it, so the body must be hidden afresh on
    // entering and not only when the distance changes.
    Tap(KeyCode::C);
    Tap(KeyCode::C);
    EXPECT_FALSE(bodyShown()) << "back in third person against the wall";
}

TEST_F(CharacterControl, ThirdPersonCameraAlongAWallStaysOnThePlayersSide)
{
    Enter();
    Tap(KeyCode::C);
    ASSERT_EQ(Camera::Main(), me->cam_tps);
    // The camera's pivot sits to the right of the head; a wall there, at the player's shoulder, holds the pivot.
    const Ref<SceneObject> wall =
        BuildFromXml(R"(<Object name="Wall"><BoxCollider center="0.5 0 0" size="1 9 9"/></Object>)");
    for (const float gap : {0.55f, 0.7f, 0.3f}) {
        wall->SetPosition(me->Object().Position() + Axis::right * gap);
        Step(2);
        const Vec3 camera = me->cam_tps->Object().Position();
        // Positive while the camera is on the player's side of the face. More than 0.05 m must
        // remain, so that the view does not cut into the wall.
        const float face = Dot(wall->Position() - camera, Axis::right);
        EXPECT_GT(face, 0.05f) << "the wall " << gap << " to the side";
        EXPECT_GT(Dot(me->Object().Position() - camera, Axis::forward), 1.f)
            << "still behind the player, the wall " << gap << " to the side";
    }
}

TEST_F(CharacterControl, NameTagShowsTheNicknameWithoutMarkUpCutToTwentyFiveAfterItsPrefix)
{
    Enter();
    const Ref<SceneObject> target = &me->Object();
    // The limit of 25 applies to the nickname alone, so the prefix is kept whole and the Latin
    // name ends at "y". The Chinese name shows that characters are counted and not bytes, since
    // each of these takes three bytes in UTF-8.
    const struct {
        const char *nickname, *prefix, *shown;
    } cases[] = {
        {"Ann", "Level 3. ", "Level 3. Ann"},
        {"[b]Bob[/b]", "", "Bob"},
        {"abcdefghijklmnopqrstuvwxyz1234", "Level 12. ", "Level 12. abcdefghijklmnopqrstuvwxy"},
        {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十", "",
            "一二三四五六七八九十一二三四五六七八九十一二三四五"},
    };
    for (const auto& c : cases) {
        const auto player = std::make_shared<VirtualPlayer>(VirtualPlayer{.Id = "1", .Nickname = c.nickname});
        const Ref<SceneObject> tag = ChangeCameraNames::instance->CreateName(player, target, c.prefix);
        ASSERT_TRUE(tag);
        EXPECT_EQ(tag->Get<UIFollowTargetNameOnGUI>()->Text(), c.shown);
    }
    // Without a player there is nothing to name, so no tag is made.
    EXPECT_FALSE(ChangeCameraNames::instance->CreateName(VirtualPlayerPtr(), target, ""));
}

TEST_F(CharacterControl, UnknownWeaponLeavesThePreviousOneInHand)
{
    Enter();
    me->WeaponName("Weapon_14");
    EXPECT_TRUE(FireButton::instance->Object().FindDescendant("Melee")->IsActiveSelf());
    // Announced before the call that logs the error, so that the test expects it.
    ExpectError("Can't find Weapon");
    me->WeaponName("../Suit");
    EXPECT_EQ(me->wpn_right()->Child(0)->Name(), "Weapon_14");
}

TEST_F(CharacterControl, WalkNeedsMoreThanATenthAndLookingDownLeansTheEyeOut)
{
    Enter();
    me->WeaponName("Weapon_1");
    const struct {
        float x, z;
        bool scoped, walks;
    } inputs[] = {{0.1f, 0, false, false}, {0, 0.11f, false, true}, {0.6f, 0.8f, true, false}};
    // An input of exactly 0.1 is still standing and 0.11 walks. With the scope up even a full
    // input of length 1, from 0.6 and 0.8, does not play the walk.
    for (const auto& c : inputs) {
        me->currWeapon->IsScopeEnabled = c.scoped;
        me->SetAnimations(c.x, 0, c.z);
        EXPECT_EQ(me->anim()->GetBool("Walk"), c.walks) << c.x << ' ' << c.z;
    }
    me->currWeapon->IsScopeEnabled = false;

    const auto rest = me->origin_cam_fps;
    // Looking down by 50 moves the eye forward by 40/180, about 0.22 m. A slight 5 down or a look
    // upwards leaves it at rest.
    for (const auto& [pitch, shift] : {std::pair{50.f, 40.f / 180}, {5.f, 0.f}, {-30.f, 0.f}}) {
        CameraController::OfPlayer()->SetRotation({pitch, 0, 0});
        Step(2);
        EXPECT_TRUE(IsNear(me->cam_fps->Object().LocalPosition(), rest + Axis::forward * shift, 0.001f)) << pitch;
    }
}

TEST_F(CharacterControl, TheScopeKeyTurnsOnlyAWeaponInHand)
{
    Enter();
    me->WeaponName("Weapon_1");
    Events::BroadcastString("TurnScope");
    Step();
    EXPECT_TRUE(me->currWeapon->IsScopeEnabled);
    Events::BroadcastString("TurnScope");
    Step();
    ASSERT_FALSE(me->currWeapon->IsScopeEnabled);
    // The weapon is still referenced by currWeapon after it is put away, so the key must check
    // more than that reference.
    me->Finish();
    Events::BroadcastString("TurnScope");
    Step();
    EXPECT_FALSE(me->currWeapon->IsScopeEnabled) << "the match is over and the weapon put away";
}

TEST_F(CharacterControl, EmotionTakesViewWeaponAndLegsAndGivesThemBack)
{
    // The emotions on offer are stored before the scene loads, as names separated by spaces.
    Preferences::SetString("myEmotions", "Emotion1 Emotion2 ");
    Enter();
    me->WeaponName("Weapon_1");
    Tap(KeyCode::J);
    // While the choice of emotions is open a click must not fire the weapon.
    InputFeed::Press(KeyCode::Mouse0);
    Step(2);
    EXPECT_FALSE(GlobalVariables::isFire);
    InputFeed::Release(KeyCode::Mouse0);
    SceneObject::Find("Emotion1")->Notify<PointerListener>([](PointerListener& button) { button.OnClick(); });
    // W stays down through the whole emotion. The character stands still at 1.5 s and walks on by
    // 2.5 s without a new press, which proves that the legs were only held back.
    InputFeed::Press(KeyCode::W);
    RunFor(1.5f);
    EXPECT_EQ(Camera::Main(), me->cam_tps);
    EXPECT_EQ(me->wpn_right()->ChildCount(), 0);
    EXPECT_TRUE(IsNear(Position(), spawn, 0.05f));
    EXPECT_TRUE(me->Object().FindChild("Emotion1(Clone)"));

    RunFor(1);
    EXPECT_EQ(Camera::Main(), me->cam_fps);
    EXPECT_EQ(me->wpn_right()->ChildCount(), 1);
    EXPECT_GT(Position().z, spawn.z + 0.5f);
    EXPECT_FALSE(me->Object().FindChild("Emotion1(Clone)"));
}

TEST_F(CharacterControl, AMatchThatFinishesDuringAnEmotionKeepsThePlayerPanelHiddenUntilAReplay)
{
    Enter();
    // Looked up afresh on each use, so no reference to the panel is kept between cases.
    const auto panel = [] { return InterfaceController::instance()->PlayerPanel; };
    const struct {
        std::vector<std::string> heard;
        bool shownAfter;
    } cases[] = {{{}, true}, {{"Finish"}, false}, {{"Finish", "Replay"}, true}};
    // An emotion hides the panel and normally shows it again at its end. A Finish heard meanwhile
    // must prevent that, and a later Replay lifts the ban.
    for (const auto& c : cases) {
        me->Get<PlayerEmotionController>()->StartAnimation("Emotion1");
        EXPECT_FALSE(panel()->IsActiveSelf());
        for (const std::string& text : c.heard)
            Events::BroadcastString(text);
        RunFor(3);
        EXPECT_FALSE(me->emotionEnabled);
        EXPECT_EQ(panel()->IsActiveSelf(), c.shownAfter) << c.heard.size();
        // Undoes the effect of Finish and shows the panel, so that the next case starts from the
        // same state.
        Events::BroadcastString("Replay");
        InterfaceController::instance()->ActivatePanelPlayer(true);
    }
}

TEST_F(CharacterControl, DeathDuringAnEmotionRaisesNoEndAndRebirthIsInFirstPerson)
{
    // The spawn protection has to be over, or the deadly hit would not count.
    EnterUnprotected();
    int ends = 0;
    PlayerEmotionController::onEmotionEnd.Subscribe(me, [&] { ++ends; });
    me->Get<PlayerEmotionController>()->StartAnimation("Emotion1");
    me->GetDamage(1000, 7, "TestGun");
    // Long enough for the emotion to have run out by itself, so a late end event would be caught.
    RunFor(2.5f);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(me->Object().FindChild("Emotion1(Clone)"));
    // The emotion had switched to third person and never ended normally, so the rebirth has to
    // bring back the first person camera.
    me->Rebirth(false);
    EXPECT_EQ(Camera::Main(), me->cam_fps);
}

TEST_F(CharacterControl, AnimatorChangesWaitForAnInactiveModel)
{
    Enter();
    // Both changes are requested while the model is inactive. They must be kept and applied once
    // it is active again, not lost.
    me->anim()->Object().SetActive(false);
    PlayerAnimator::GetMyPlayerAnimator()->SetBool("fly", true);
    PlayerAnimator::GetMyPlayerAnimator()->CrossFade("fly", 0);
    Step();
    me->anim()->Object().SetActive(true);
    RunFor(0.5f);
    EXPECT_EQ(me->anim()->CurrentState(), "fly");
}

TEST_F(CharacterControl, SpeedMultipliersStackAndADeathDropsThePassingOnes)
{
    using Speed = PlayerSpeedController;
    SetExactConfig("CharacterSpeedCoeff", "1.1");
    Speed::SetMod(SpeedMods::MELEE, 1.2f);
    Speed::SetMod(SpeedMods::SCOPE, 0.5f);
    // A base of 6 times 1.1, 1.2 and 0.5 gives 3.96.
    EXPECT_FLOAT_EQ(Speed::GetPlayerSpeed(), 3.96f);
    Speed::SetMod("ARMOR_PERK_FAST_OR_DEAD7", 3);
    Speed::SetMod(SpeedMods::ARMOR, 2);
    // The death drops the melee, scope and perk multipliers but keeps the armour's, so 6 times 1.1
    // times 2 leaves 13.2.
    Events::OnMyPlayerDeath();
    EXPECT_FLOAT_EQ(Speed::GetPlayerSpeed(), 13.2f);

    SceneObject::Create("Ice")->Add<SpecialWeaponEffectOnPlayer>()->StartFreeze();
    // Freezing halves the speed for 3 s: it is still 6.6 at 2.9 s and back at 13.2 by 3.1 s.
    RunFor(2.9f);
    EXPECT_FLOAT_EQ(Speed::GetPlayerSpeed(), 6.6f);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(Speed::GetPlayerSpeed(), 13.2f);
}

TEST_F(CharacterControl, RebindingTakesTheKeyFromItsOldCommandAndIsKept)
{
    Enter();
    SceneObject::Create("Keys")->Add<KeyInputKeeper>();
    // The text is written with a space after each entry, hence the extra one at the end.
    EXPECT_EQ(KeyInputKeeper::DictionaryToConfigString(), std::string(KeyInputKeeper::defaultConfig) + ' ');
    KeyInputKeeper::StartSettingInput("Jump");
    // X is refused and the setting goes on waiting. W is accepted although it belongs to Up, which
    // is left with None.
    Tap(KeyCode::X);
    EXPECT_TRUE(KeyInputKeeper::isSetting);
    Tap(KeyCode::W);
    RunFor(1);
    EXPECT_TRUE(Preferences::GetString("KeyBindings").starts_with("Up None Down S Left A Right D Jump W "));

    const Vec3 before = Position();
    InputFeed::Press(KeyCode::W);
    // W now jumps and no longer walks, so the height rises while z stays the same.
    RunFor(0.25f);
    EXPECT_GT(Position().y, 0.5f);
    EXPECT_NEAR(Position().z, before.z, 0.01f);
}

TEST_F(CharacterControl, ARebindingWaitsThroughKeysItRefusesAndEndsOnEscapeOrTheSameKey)
{
    Enter();
    SceneObject::Create("Keys")->Add<KeyInputKeeper>();
    const std::string before = KeyInputKeeper::DictionaryToConfigString();
    const struct {
        KeyCode key;
        // True if the setting still waits for a key after this one. Escape gives up, and Space,
        // which Jump already has, ends it without a change.
        bool waits;
    } presses[] = {{KeyCode::Return, true}, {KeyCode::Tab, true}, {KeyCode::X, true}, {KeyCode::Escape, false},
        {KeyCode::Space, false}};
    for (const auto& c : presses) {
        KeyInputKeeper::StartSettingInput("Jump");
        Tap(c.key);
        EXPECT_EQ(KeyInputKeeper::isSetting, c.waits) << EnumName(c.key);
        EXPECT_EQ(KeyInputKeeper::DictionaryToConfigString(), before) << EnumName(c.key);
        // Reset by hand, because a refused key leaves the setting open and it would run on into
        // the next case.
        KeyInputKeeper::isSetting = false;
    }
    // The icon follows the weapon: TestKnife is in slot 2 and shows the melee icon, while TestGun
    // takes slot 3 from its group and shows the bullet.
    for (const auto& [weapon, icon] : {std::pair{"Weapon_100", FireButton::TypeFireIcon::Build},
             {"TestKnife", FireButton::TypeFireIcon::Melee}, {"TestGun", FireButton::TypeFireIcon::Bullet}})
        EXPECT_EQ(FireButton::GetType(weapon), icon) << weapon;
}

TEST_F(CharacterControl, FaultyBindingTextsAreRefused)
{
    // The stored text names only one command. It is refused as a whole, so Up keeps W instead of
    // taking Q.
    Preferences::SetString("KeyBindings", "Up Q");
    EXPECT_EQ(KeyInputKeeper::GetKeyCode("Up"), KeyCode::W);
    const std::string before = KeyInputKeeper::DictionaryToConfigString();
    // A command given twice, a key that does not exist, and a command without a key. Each begins
    // with a usable word, so a text applied while it is being read would leave traces.
    for (const char* text : {"Up W Up S", "Up Nothing", "Up W Down"}) {
        EXPECT_THROW(KeyInputKeeper::Init(text), std::invalid_argument) << text;
        EXPECT_EQ(KeyInputKeeper::DictionaryToConfigString(), before) << "a refused text changes no key: " << text;
    }
}

TEST_F(CharacterControl, FinderFillsASuitAsItsTemplateDoes)
{
    const Ref<SceneObject> body = Instantiate(UserSuits::GetSuitObject(0));
    // The body already carries a filled suit. A second, empty one is added beside it for the
    // finder to fill, so the two can be compared on the same object.
    const Ref<PlayerSuit> authored = body->Get<PlayerSuit>(), found = body->Add<PlayerSuit>();
    body->Add<PlayerManagerRefsFinder>()->SetPlayerSuit(found);
    EXPECT_EQ(found->wpn_right, authored->wpn_right);
    EXPECT_EQ(found->rotator_hand_l_fps, authored->rotator_hand_l_fps);
    EXPECT_EQ(found->ragdollsColliders, authored->ragdollsColliders);
}

TEST_F(CharacterControl, ATriggerVolumeRunsItsListOnlyForAPlayer)
{
    Enter();
    // The text needs the xml delimiter because SetActive(true) is followed by a quote, which would
    // end a plain raw string. The volume reaches from z 8 to 10, straight ahead of the character.
    const Ref<SceneObject> zone = BuildFromXml(R"xml(<Object position="2 0 9"><BoxCollider size="4 4 2" trigger="true"/>
        <PlayerTrigger eventToCall="Door:Object.SetActive(true)"/><Object name="Door" active="false"/></Object>)xml");
    // The ball starts inside the volume, so the trigger sees a body that is not a player and has
    // to leave the door closed.
    BuildFromXml(R"(<Object position="2 1 9"><Body/><SphereCollider radius="0.3"/></Object>)");
    RunFor(0.3f);
    EXPECT_FALSE(zone->FindChild("Door")->IsActiveSelf()) << "a plain body";

    InputFeed::Press(KeyCode::W);
    EXPECT_TRUE(RunUntil([&] { return zone->FindChild("Door")->IsActiveSelf(); }, 3));
    InputFeed::Release(KeyCode::W);
}

} // namespace
