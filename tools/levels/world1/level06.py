"""Level 6: bridges by the lake. A rope bridge that holds only while the hero is on it, plank
bridges that sink under his feet, red glass bridges that fade in and out, and bats flying over
them."""
from common import Layout, GROUND, STONE, H, borders, spike_pit, clouds, hills  # noqa: F401


def bat(L, name, x, y, x0, x1, y0, y1, vx, vy):
    L.put("Bat", int(x), int(y), name=name, fx=float(x), fy=float(y),
          props={"minX": float(x0), "maxX": float(x1), "minY": float(y0), "maxY": float(y1),
                 "vX": float(vx), "vY": float(vy)})


def plank(L, kind, name, x0, top, **props):
    """A 3-wide bridge whose left edge is x0 and whose top is at height top."""
    L.put(kind, x0, int(top), name=name, fx=x0 + 1.5, fy=top - 0.25, props=props)


def layout():
    L = Layout("Level6", 152, H)
    borders(L)
    # The sky of this level: the lake's cool blue.
    L.props["Main Camera/Camera.backgroundColor"] = "#86CFE6"
    L.start = (3, 4)
    L.ground(1, 16, 4)
    L.put("BulletItem", 5, 4)
    L.put("BulletItem", 6, 4)
    # A slow bat low over the path: jump onto it or shoot it.
    bat(L, "Bat1", 12.5, 5.6, 11.0, 14.0, 5.4, 6.0, 0.02, 0.01)
    # The rope bridge over the first gap: the planks hold while the hero is on them.
    L.put("RopeBridge", 18, 3, name="Rope1", fx=18.0, fy=3.85)
    L.coins(16, 20, 5)
    L.ground(20, 30, 4)
    L.coin_arc(22, 28, 5, 1.5)
    # Sinking planks over a bottomless gap: keep moving. The first star waits over the middle one.
    plank(L, "SinkingBridge", "Sink1", 30, 4)
    plank(L, "SinkingBridge", "Sink2", 34, 4)
    plank(L, "SinkingBridge", "Sink3", 38, 4)
    L.put("Star", 35, 7)
    L.ground(42, 56, 4)
    L.put("Checkpoint", 45, 4)
    L.put("BulletItem", 48, 4)
    bat(L, "Bat2", 52.0, 6.0, 49.0, 55.0, 5.2, 7.0, 0.04, 0.02)
    # Red glass bridges over spikes, each fading a second after the last.
    spike_pit(L, 56, 72, floor=2)
    plank(L, "FadingBridge", "Fade1", 56, 4, timeDelay=0.5)
    plank(L, "FadingBridge", "Fade2", 60, 4, timeDelay=1.0)
    plank(L, "FadingBridge", "Fade3", 64, 4, timeDelay=1.5)
    plank(L, "FadingBridge", "Fade4", 68, 4, timeDelay=2.0)
    L.coins(57, 71, 6, 2)
    L.ground(72, 84, 4)
    L.put("Checkpoint", 75, 4, name="Checkpoint2")
    L.put("Heart", 78, 4)
    # The high route: stone steps up from the lakeside to a ledge over the second rope bridge,
    # with the second star; the low way crosses the bridge under a bat.
    L.solid(80, 82, 4, 7, STONE)
    L.platform(84, 92, 10, STONE)
    L.coins(85, 91, 10)
    L.put("Star", 90, 11)
    L.put("RopeBridge", 86, 3, name="Rope2", fx=86.0, fy=3.85)
    L.put("RopeBridge", 90, 3, name="Rope3", fx=90.0, fy=3.85)
    bat(L, "Bat3", 88.0, 5.5, 85.0, 91.0, 5.0, 6.5, 0.05, 0.02)
    L.ground(92, 110, 4)
    L.put("BulletItem", 95, 4)
    # Sinking planks under fading ones: the last stretch, with the third star on the last
    # fading bridge, up over the sinking row.
    L.clear(110, 130, 0, H)
    plank(L, "SinkingBridge", "Sink4", 110, 4)
    plank(L, "SinkingBridge", "Sink5", 114, 4)
    plank(L, "SinkingBridge", "Sink6", 118, 4)
    plank(L, "SinkingBridge", "Sink7", 122, 4)
    plank(L, "SinkingBridge", "Sink8", 126, 4)
    plank(L, "FadingBridge", "Fade5", 112, 7, timeDelay=0.0)
    L.put("Star", 113, 7)
    bat(L, "Bat4", 136.0, 5.8, 133.0, 140.0, 5.4, 6.4, 0.04, 0.01)
    L.ground(130, 151, 4)
    L.put("Target", 146, 4)

    # Flowers and a sign rocking in the breeze.
    L.put("SwayingScenery", 24, 4, name="Sway1", fx=24.5, fy=4.0)
    L.put("SwayingScenery", 73, 4, name="Sway2", fx=73.5, fy=4.0)
    L.put("SwayingScenery", 101, 4, name="Sway3", fx=101.5, fy=4.0)
    L.put("SwayingScenery", 138, 4, name="Sway4", fx=138.5, fy=4.0)

    hills(L)
    clouds(L, [4, 17, 29, 44, 58, 71, 85, 97, 112, 125, 139])
    L.deco("tree", 2.5, 4)
    L.deco("sign_arrow", 8, 4)
    L.deco("bush", 14.5, 4)
    L.deco("flower", 21, 4)
    L.deco("flower", 22, 4)
    L.deco("rock", 28.5, 4)
    L.deco("tree", 43, 4)
    L.deco("bush", 50, 4)
    L.deco("rock", 54.5, 4)
    L.deco("flower", 73, 4)
    L.deco("bush", 76.5, 4)
    L.deco("tree", 94, 4)
    L.deco("flower", 101, 4)
    L.deco("rock", 104, 4)
    L.deco("bush", 108, 4)
    L.deco("tree", 133, 4)
    L.deco("flower", 138, 4)
    L.deco("bush", 142, 4)
    L.deco("flower", 149, 4)
    return L
