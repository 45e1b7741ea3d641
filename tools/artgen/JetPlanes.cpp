// JetPlanes: the two jet designs (skins 2 and 3) and the choice of design by skin.
#include "Aircraft.h"
#include "AircraftKit.h"

namespace artgen {

// Paints two jets as seen from above, nose at small y, each on a fresh transparent layer, and
// picks the painter for a skin number. Later calls cover earlier ones, so each jet is built from
// the bottom up: tail, wings with their markings, body, and the canopy near the end. Coordinates
// are absolute cell pixels, and the outlines list one side only, starting and ending on kAxis.
// Details that come in pairs are placed by a loop over side, which is -1 and then 1.
Layer DrawOrangeJet() {
    Layer layer(kAircraftCell, kAircraftCell);
    const Rgb orange = Hex(0xf07a1e);
    const Rgb white = Hex(0xf2f2ee);
    const Rgb grey = Hex(0x8e959e);

    const Shape tail = MirroredPolygon(
        {{kAxis, 82.0}, {71.0, 92.0}, {72.5, 94.5}, {71.0, 97.0}, {kAxis, 95.0}}, kAxis);
    // The last two numbers repeat the tail's top and bottom y, 82 and 97, so moving the outline
    // means changing them too.
    DrawPart(layer, tail, Surface(white, 82.0, 97.0));
    // The rectangle takes half sizes: 2 about y 96 gives a band from 94 to 98, running past the
    // tail's last point at 97.
    DrawMarking(layer, tail, RoundedRect({kAxis, 96.0}, 30.0, 2.0, 0.0), Solid(orange));

    // A swept delta with clipped tips.
    const Shape wings = MirroredPolygon(
        {{kAxis, 36.0}, {95.0, 63.0}, {98.5, 65.0}, {98.5, 70.5}, {94.0, 71.5}, {kAxis, 71.0}},
        kAxis);
    DrawPart(layer, wings, Surface(white, 36.0, 71.0));
    for (double side : {-1.0, 1.0}) {
        // The patch spans offsets 36.5 to 49.5 from the axis, which leaves it clear of the flap
        // below, whose outer end is at 34.
        DrawMarking(layer, wings, RoundedRect({kAxis + side * 43.0, 67.0}, 6.5, 8.0, 0.0),
                    Solid(orange));
        // Grey flaps along the trailing edge.
        DrawMarking(layer, wings,
                    Polygon({{kAxis + side * 8.0, 66.5},
                             {kAxis + side * 34.0, 67.0},
                             {kAxis + side * 34.0, 72.0},
                             {kAxis + side * 8.0, 72.0}}),
                    Solid(grey));
        // This hinge line reuses the two upper corners of the flap polygon, so the three places
        // must move together.
        DrawPanelLine(layer, {kAxis + side * 8.0, 66.5}, {kAxis + side * 34.0, 67.0}, 0.5);
        DrawPanelLine(layer, {kAxis + side * 7.0, 44.0}, {kAxis + side * 32.0, 60.0}, 0.3);
        // A missile under each wing.
        const Vec a{kAxis + side * 30.0, 52.0};
        // The capsule's x and radius are repeated in the shading, which keeps the highlight
        // centred on the missile. The factor 1.2 is not clamped here, but it takes the largest
        // channel of grey from 158 only to about 190.
        layer.FillOutlined(Capsule(a, {a.x, 66.0}, 1.3), Cylinder(grey * 1.2, a.x, 1.3), kOutline,
                           0.6);
    }

    const Shape body = Body({{kAxis, 0.8},
                             {51.5, 5.0},
                             {53.8, 14.0},
                             {55.5, 28.0},
                             {56.5, 45.0},
                             {56.5, 80.0},
                             {55.0, 93.0},
                             {54.0, 98.5},
                             {kAxis, 98.8}});
    // The body goes on after tail and wings to hide their roots. Its shading half width follows
    // the widest x of the outline: 6.5 with 56.5 here, 7.5 with 57.5 on the green jet. Widen both
    // by the same amount.
    DrawPart(layer, body, Cylinder(orange, kAxis, 6.5));
    // The grey radome at the nose and the engine nozzle at the tail.
    DrawMarking(layer, body, RoundedRect({kAxis, 3.0}, 8.0, 8.0, 0.0), Cylinder(grey, kAxis, 4.0));
    // Half height 4 about y 96 starts the nozzle at 92, exactly where the panel line below is
    // drawn.
    DrawMarking(layer, body, RoundedRect({kAxis, 96.0}, 8.0, 4.0, 0.0),
                Cylinder(Hex(0x4a4e55), kAxis, 5.0));
    DrawPanelLine(layer, {kAxis - 5.0, 92.0}, {kAxis + 5.0, 92.0}, 0.6);
    // A white stripe down the spine.
    DrawMarking(layer, body, RoundedRect({kAxis, 62.0}, 1.6, 24.0, 0.0), Solid(white));
    for (double side : {-1.0, 1.0}) {
        layer.FillOutlined(Ellipse({kAxis + side * 6.0, 36.0}, 1.6, 4.0), Solid(Hex(0x1c1e22)),
                           kOutline, 0.5);
    }
    DrawCanopy(layer, {kAxis, 24.0}, 3.3, 8.0, Hex(0x5d87b0));
    return layer;
}

Layer DrawGreenSweptJet() {
    Layer layer(kAircraftCell, kAircraftCell);
    const Rgb green = Hex(0x3f9a4a);
    const Rgb dark = Hex(0x26682f);

    const Shape tail = MirroredPolygon(
        {{kAxis, 80.0}, {71.0, 92.0}, {72.0, 95.5}, {69.0, 96.5}, {kAxis, 91.0}}, kAxis);
    DrawPart(layer, tail, Surface(green, 80.0, 96.0));

    // Strongly swept wings: the tips sit well behind the roots.
    const Shape wings = MirroredPolygon(
        {{kAxis, 33.0}, {96.0, 59.5}, {98.8, 61.5}, {98.8, 65.0}, {95.5, 66.5}, {kAxis, 56.0}},
        kAxis);
    DrawPart(layer, wings, Surface(green, 33.0, 66.0));
    for (double side : {-1.0, 1.0}) {
        // A darker band along the leading edge and a yellow tip.
        DrawMarking(layer, wings,
                    Polygon({{kAxis + side * 6.0, 33.0},
                             {kAxis + side * 48.0, 58.0},
                             {kAxis + side * 48.0, 62.0},
                             {kAxis + side * 6.0, 39.0}}),
                    Solid(dark));
        // Painted after the dark band because the two overlap between offsets 43 and 48, where the
        // yellow has to win.
        DrawMarking(layer, wings, RoundedRect({kAxis + side * 46.5, 63.0}, 3.5, 6.0, 0.0),
                    Solid(Hex(0xf2d03a)));
        DrawPanelLine(layer, {kAxis + side * 8.0, 55.0}, {kAxis + side * 40.0, 62.5}, 0.4);
        DrawPanelLine(layer, {kAxis + side * 20.0, 46.0}, {kAxis + side * 18.0, 58.0}, 0.4);
    }

    const Shape body = Body({{kAxis, 1.0},
                             {54.0, 2.0},
                             {56.5, 9.0},
                             {57.5, 24.0},
                             {57.5, 45.0},
                             {56.0, 70.0},
                             {53.5, 92.0},
                             {52.5, 98.8},
                             {kAxis, 99.0}});
    DrawPart(layer, body, Cylinder(green, kAxis, 7.5));
    // The nose intake.
    layer.FillOutlined(Ellipse({kAxis, 3.6}, 4.2, 2.3), Solid(Hex(0x121416)), kOutline, 0.6);
    DrawMarking(layer, body, RoundedRect({kAxis, 97.0}, 8.0, 3.0, 0.0),
                Cylinder(Hex(0x3c3f44), kAxis, 4.0));
    DrawPanelLine(layer, {kAxis, 50.0}, {kAxis, 90.0}, 0.3);
    DrawPanelLine(layer, {kAxis - 6.0, 72.0}, {kAxis + 6.0, 72.0}, 0.3);
    // The fin follows the spine line and the nozzle band, so it stays on top where they cross it.
    DrawPart(layer, Fin(76.0, 97.0, 1.5), Cylinder(dark, kAxis, 1.5));
    // The light bubble canopy.
    DrawCanopy(layer, {kAxis, 22.0}, 4.6, 8.5, Hex(0xd8f0ff));
    return layer;
}

// Skins 0 to 4 have their own case. Any other number, negative ones included, falls to the green
// fighter, so a wrong skin gives a picture and not an error.
Layer DrawAircraft(int skin) {
    switch (skin) {
    case 0:
        return DrawYellowTrainer();
    case 1:
        return DrawBlueHeavy();
    case 2:
        return DrawOrangeJet();
    case 3:
        return DrawGreenSweptJet();
    case 4:
        return DrawLilacTwin();
    default:
        return DrawGreenFighter();
    }
}

} // namespace artgen
