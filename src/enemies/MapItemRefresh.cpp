/*
 * Keeps the ground populated by moving an item ahead of the player once it falls outside a box
 * around them. Awake finds the controller and the player; Init measures the box two seconds later
 * and sets startjudge, which holds back the checks until then. From there Update tests the
 * distance each frame and RefreshMapItem picks the new place. The box is measured once, while the
 * view size used for placing is read at every jump.
 */
#include "enemies/MapItemRefresh.h"

#include "arsenal/YaoGan.h"
#include "battle/GameController.h"
#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

void MapItemRefresh::Awake() {
    // The name must equal the one passed to Invoke below, which asks for the operation by text.
    registerOperation("Init", &MapItemRefresh::Init);
    game = GameController::Instance();
    target = engine::GameObject::Find("Player");
    Invoke("Init", 2);
}

void MapItemRefresh::Init() {
    if (!game)
        throw engine::Error("MapItemRefresh on '" + gameObject().name() +
                            "': no battle controller in the scene");
    rangex = game->enemyexpandbycamera + game->Scenewidth();
    rangey = game->enemyexpandbycamera + game->Sceneheight();
    startjudge = true;
}

void MapItemRefresh::Update() {
    JudgeOutOfRange();
}

void MapItemRefresh::JudgeOutOfRange() {
    engine::GameObject* player = target.get();
    if (!startjudge || !player) return;
    engine::Vec3 p = player->transform().position();
    engine::Vec3 o = transform().position();
    // With rangex 8 and the player at x = 10 the item may lie from 2 to 18; exactly on an edge
    // still counts as inside.
    if (o.x > p.x + rangex || o.x < p.x - rangex || o.y > p.y + rangey || o.y < p.y - rangey)
        RefreshMapItem();
}

void MapItemRefresh::RefreshMapItem() {
    engine::Vec2 v = YaoGan::Instance() ? YaoGan::Instance()->movevec2 : engine::Vec2{0, 0};
    // Unsigned angle from straight up, then signed by the side: a compass heading in degrees.
    float theta = engine::Vec2::angle(engine::Vec2(0, 1), v);
    // Movement (1, 0) gives 90, (-1, 0) gives -90 and (-1, 1) gives -45.
    float g = v.x < 0 ? -theta : theta;

    engine::GameObject* player = target.get();
    engine::Vec3 p = player ? player->transform().position() : engine::Vec3{};
    float w = game->Scenewidth();
    float h = game->Sceneheight();
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool placed = true;
    // Each heading has a rectangle at least w to the side of the player or h above or below, so an
    // item does not reappear close by. For g = 45, w = 5, h = 9 and the player at the origin, x is
    // drawn from 0 to 10 and y from 9 to 18. The equality cases catch exact headings only; the
    // slightest tilt falls into a neighbouring sector.
    if (g == 0) {
        x0 = p.x - w, x1 = p.x + w, y0 = p.y + h, y1 = p.y + 2 * h;
    } else if (g > 0 && g <= 45) {
        x0 = p.x, x1 = p.x + 2 * w, y0 = p.y + h, y1 = p.y + 2 * h;
    } else if (g > 45 && g < 90) {
        x0 = p.x + w, x1 = p.x + 1.5f * w, y0 = p.y, y1 = p.y + 1.5f * h;
    } else if (g == 90) {
        x0 = p.x + w, x1 = p.x + 1.5f * w, y0 = p.y - h, y1 = p.y + h;
    } else if (g > 90 && g <= 135) {
        x0 = p.x + w, x1 = p.x + 1.5f * w, y0 = p.y - 1.5f * h, y1 = p.y;
    } else if (g > 135 && g < 180) {
        x0 = p.x, x1 = p.x + 1.5f * w, y0 = p.y - 1.5f * h, y1 = p.y - h;
    } else if (g == 180) {
        x0 = p.x - w, x1 = p.x + w, y0 = p.y - 1.5f * h, y1 = p.y - h;
    } else if (g > -180 && g <= -135) {
        x0 = p.x - 1.5f * w, x1 = p.x, y0 = p.y - 1.5f * h, y1 = p.y - h;
    } else if (g > -135 && g < -90) {
        x0 = p.x - 1.5f * w, x1 = p.x - w, y0 = p.y - 1.5f * h, y1 = p.y;
    } else if (g == -90) {
        x0 = p.x - 1.5f * w, x1 = p.x - w, y0 = p.y - h, y1 = p.y + h;
    } else if (g > -90 && g <= -45) {
        x0 = p.x - 1.5f * w, x1 = p.x - w, y0 = p.y, y1 = p.y + 1.5f * h;
    } else if (g > -45 && g < 0) {
        x0 = p.x - 1.5f * w, x1 = p.x, y0 = p.y + h, y1 = p.y + 1.5f * h;
    } else {
        // Reached by -180 and by NaN, which match no sector; the item then goes to the world
        // origin.
        placed = false;
    }
    if (!placed) {
        transform().setPosition({0, 0, 0});
        return;
    }
    float x = engine::Random::Range(x0, x1);
    float y = engine::Random::Range(y0, y1);
    transform().setPosition({x, y, 0});
}
