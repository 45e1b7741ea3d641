// PropellerPlanes: the four propeller-driven designs (skins 0, 1, 4 and 5).
#include "Aircraft.h"
#include "AircraftKit.h"

namespace artgen {

namespace {

const Rgb kSkyGlass = Hex(0x7fb4d8);

// Two stripes across each wing, between the given distances from the centre line.
void DrawWingStripes(Layer& layer, const Shape& wings, double inner, double outer, Rgb colour) {
    // On the left side x1 is smaller than x0, hence the absolute value for the half width.
    // Distances 20 and 25 give a band 5 pixels wide centred 22.5 from the axis. The band's height
    // and the shading range are fixed numbers that do not follow the shape passed in, so moving a
    // striped wing far up or down means changing them here too.
    for (double side : {-1.0, 1.0}) {
        const double x0 = kAxis + side * inner;
        const double x1 = kAxis + side * outer;
        const Shape band = RoundedRect({(x0 + x1) / 2.0, 50.0}, std::abs(x1 - x0) / 2.0, 30.0, 0.0);
        DrawMarking(layer, wings, band, Surface(colour, 32.0, 56.0));
    }
}

} // namespace

// Paints from back to front: tail, wings, body, fin, canopy, propeller. Later parts lie over
// earlier ones where they overlap, so the order of the calls decides what hides what.
Layer DrawYellowTrainer() {
    Layer layer(kAircraftCell, kAircraftCell);
    const Rgb yellow = Hex(0xf2c230);
    const Rgb red = Hex(0xd22a22);

    // The first two numbers return in the Surface call below, as they do for the other tails and
    // wings in these designs. Change both places together, or the shading no longer matches the
    // outline.
    const Shape tail = WingPair(81.0, 93.0, {66.0, 83.5}, {66.0, 93.0}, 70.0);
    DrawPart(layer, tail, Surface(yellow, 81.0, 93.0));
    DrawWingStripes(layer, tail, 12.0, 20.0, red);
    // The outer ends 68 and 32 are fixed and mirror each other about x = 50, while the inner ends
    // follow kAxis.
    DrawPanelLine(layer, {kAxis + 2.0, 89.5}, {68.0, 89.5});
    DrawPanelLine(layer, {kAxis - 2.0, 89.5}, {32.0, 89.5});

    const Shape wings = WingPair(33.0, 53.0, {93.0, 35.5}, {93.0, 50.5}, 99.0);
    DrawPart(layer, wings, Surface(yellow, 33.0, 53.0));
    // The three stripe pairs leave gaps of 6 and 8 pixels between them, and the last one ends 49.5
    // from the axis.
    DrawWingStripes(layer, wings, 20.0, 25.0, red);
    DrawWingStripes(layer, wings, 31.0, 36.0, red);
    DrawWingStripes(layer, wings, 44.0, 49.5, red);
    for (double side : {-1.0, 1.0}) {
        DrawPanelLine(layer, {kAxis + side * 8.0, 48.0}, {kAxis + side * 40.0, 47.5});
    }

    // The outline runs from the nose at y = 5 to the tail at y = 96 and lists one side only. Its
    // widest point, 57.5, is 7.5 from x = 50, which is the radius given to Cylinder; widening the
    // body means changing both.
    const Shape body = Body({{kAxis, 5.0},
                             {54.5, 7.0},
                             {57.0, 15.0},
                             {57.5, 30.0},
                             {56.5, 55.0},
                             {54.0, 78.0},
                             {52.0, 92.0},
                             {kAxis, 96.0}});
    DrawPart(layer, body, Cylinder(yellow, kAxis, 7.5));
    // A red band round the nose from y = 9 to 15. The rectangle is wider than the body, so the
    // body shrunk by one pixel sets the band's ends and the outermost pixel keeps what DrawPart
    // painted there.
    layer.Fill(Intersect(Grow(body, -1.0), RoundedRect({kAxis, 12.0}, 10.0, 3.0, 0.0)),
               Cylinder(red, kAxis, 7.0));
    DrawPanelLine(layer, {kAxis, 60.0}, {kAxis, 88.0}, 0.25);
    DrawPart(layer, Fin(78.0, 99.5, 1.6), Cylinder(red, kAxis, 1.6));

    DrawCanopy(layer, {kAxis, 36.0}, 4.3, 9.0, kSkyGlass);
    // A frame bar over the middle of the canopy, so it has to follow it. It stops at 4.0 from the
    // axis, just short of the 4.3 given to the canopy.
    DrawPanelLine(layer, {kAxis - 4.0, 36.0}, {kAxis + 4.0, 36.0}, 0.5);
    // The hub at y = 4.2 lies just ahead of the nose tip at y = 5, so the propeller is painted
    // last to stay on top of the nose.
    DrawPropeller(layer, {kAxis, 4.2}, 13.0, red, yellow);
    return layer;
}

// Works from back to front like the trainer, with the engine pods painted over the wings and the
// body after both, so that it covers the wing roots.
Layer DrawBlueHeavy() {
    Layer layer(kAircraftCell, kAircraftCell);
    const Rgb blue = Hex(0x2f5fb8);
    const Rgb red = Hex(0xd8262a);

    const Shape tail = WingPair(80.0, 94.0, {72.0, 82.0}, {72.0, 94.0}, 77.0);
    DrawPart(layer, tail, Surface(blue, 80.0, 94.0));
    // Twin tail fins. A capsule has round ends that add its radius, so each fin runs from y = 77.7
    // to 98.8 and sticks out past the tail's 80 to 94 at both ends.
    for (double side : {-1.0, 1.0}) {
        const Shape fin = Capsule({kAxis + side * 23.5, 79.5}, {kAxis + side * 23.5, 97.0}, 1.8);
        DrawPart(layer, fin, Cylinder(blue, kAxis + side * 23.5, 1.8));
    }

    const Shape wings = WingPair(31.0, 57.0, {94.0, 36.0}, {94.0, 52.0}, 99.0);
    DrawPart(layer, wings, Surface(blue, 31.0, 57.0));
    for (double side : {-1.0, 1.0}) {
        DrawPanelLine(layer, {kAxis + side * 10.0, 52.0}, {kAxis + side * 45.0, 48.5});
        // This line is 34 from the axis and the disc below spans 32.5 to 44.5, so the disc,
        // painted later, hides it between about y = 40.5 and 48.5.
        DrawPanelLine(layer, {kAxis + side * 34.0, 38.0}, {kAxis + side * 34.0, 53.0}, 0.25);
        // The cross mark on a white disc outboard of the engine.
        const Vec mark{kAxis + side * 38.5, 44.5};
        layer.FillOutlined(Circle(mark, 6.0), Solid(Hex(0xf4f4f0)), kOutline, 0.7);
        // Two crossed bars joined into one shape, so the centre where they overlap is painted
        // once. The arms reach 4.3 from the middle of a disc of radius 6, which leaves a white
        // margin.
        const Shape cross =
            Union(RoundedRect(mark, 4.3, 1.5, 0.3), RoundedRect(mark, 1.5, 4.3, 0.3));
        layer.Fill(cross, Solid(red));
    }

    for (double side : {-1.0, 1.0}) {
        const double x = kAxis + side * 22.0;
        // The pod is outlined on the axis and then moved 22 pixels to either side. The shading
        // calls take the moved centre x directly, and the half width 5.5 is repeated as the
        // Cylinder radius.
        const Shape pod = Body({{kAxis, 22.0},
                                {kAxis + 4.5, 26.0},
                                {kAxis + 5.5, 36.0},
                                {kAxis + 5.0, 52.0},
                                {kAxis + 2.5, 62.0},
                                {kAxis, 64.0}});
        const Shape placed = Translated(pod, {x - kAxis, 0.0});
        DrawPart(layer, placed, Cylinder(blue * 0.85, x, 5.5));
        DrawMarking(layer, placed, RoundedRect({x, 27.0}, 8.0, 2.2, 0.0),
                    Cylinder(Hex(0x9aa4b0), x, 5.0));
        DrawPropeller(layer, {x, 22.0}, 11.0, red, Hex(0xf2d040));
    }

    const Shape body = Body({{kAxis, 1.2},
                             {54.5, 3.0},
                             {58.5, 10.0},
                             {60.0, 22.0},
                             {60.0, 50.0},
                             {57.5, 72.0},
                             {54.0, 88.0},
                             {52.0, 96.5},
                             {kAxis, 97.5}});
    DrawPart(layer, body, Cylinder(blue, kAxis, 10.0));
    DrawMarking(layer, body, Circle({kAxis, 9.5}, 8.0), Glass({kAxis, 6.5}, 8.0, 6.0, kSkyGlass));
    // The rear frame of the nose glass, painted after it. At y = 14 the glass circle is about 6.6
    // wide on either side, so the line runs slightly past it.
    DrawPanelLine(layer, {kAxis - 7.5, 14.0}, {kAxis + 7.5, 14.0}, 0.6);
    DrawCanopy(layer, {kAxis, 25.0}, 6.0, 6.0, kSkyGlass);
    DrawPanelLine(layer, {kAxis, 22.0}, {kAxis, 28.0}, 0.5);
    for (double y : {36.0, 62.0, 78.0}) {
        DrawPanelLine(layer, {kAxis - 7.0, y}, {kAxis + 7.0, y}, 0.3);
    }
    // A gun turret on the spine.
    layer.FillOutlined(Circle({kAxis, 68.0}, 3.0), Glass({kAxis, 68.0}, 3.0, 3.0, kSkyGlass),
                       kOutline, 0.8);
    return layer;
}

Layer DrawLilacTwin() {
    Layer layer(kAircraftCell, kAircraftCell);
    const Rgb lilac = Hex(0xb59ad8);
    const Rgb pink = Hex(0xf27db2);

    const Shape tail = WingPair(82.0, 93.0, {68.0, 84.0}, {68.0, 93.0}, 73.0);
    DrawPart(layer, tail, Surface(lilac, 82.0, 93.0));
    DrawWingStripes(layer, tail, 14.0, 18.0, pink);

    const Shape wings = WingPair(34.0, 54.0, {94.0, 38.0}, {94.0, 50.5}, 99.0);
    DrawPart(layer, wings, Surface(lilac, 34.0, 54.0));
    // Both stripe pairs start outside the engine nacelles, which end 23.5 from the axis (19 +
    // 4.5).
    DrawWingStripes(layer, wings, 29.0, 33.0, pink);
    DrawWingStripes(layer, wings, 36.5, 40.5, pink);
    for (double side : {-1.0, 1.0}) {
        DrawPanelLine(layer, {kAxis + side * 8.0, 49.0}, {kAxis + side * 43.0, 47.0});
    }

    // The nacelles are built on the axis and shifted like the heavy's pods. The propeller hub sits
    // at y = 26, the nacelle's front tip, and is painted after it.
    for (double side : {-1.0, 1.0}) {
        const double x = kAxis + side * 19.0;
        const Shape nacelle = Translated(Body({{kAxis, 26.0},
                                               {kAxis + 3.8, 29.0},
                                               {kAxis + 4.5, 38.0},
                                               {kAxis + 3.5, 56.0},
                                               {kAxis, 62.0}}),
                                         {x - kAxis, 0.0});
        DrawPart(layer, nacelle, Cylinder(lilac * 0.9, x, 4.5));
        DrawMarking(layer, nacelle, RoundedRect({x, 30.5}, 6.0, 1.6, 0.0), Cylinder(pink, x, 4.0));
        DrawPropeller(layer, {x, 26.0}, 10.0, pink, Hex(0xf0f0f0));
    }

    const Shape body = Body({{kAxis, 1.5},
                             {53.5, 3.5},
                             {55.5, 12.0},
                             {56.0, 30.0},
                             {55.0, 58.0},
                             {53.0, 80.0},
                             {51.5, 93.0},
                             {kAxis, 95.0}});
    DrawPart(layer, body, Cylinder(lilac, kAxis, 6.0));
    // The pink nose cap. The ellipse ends at y = 6.5, so it colours about the first five pixels of
    // a body that starts at y = 1.5.
    DrawMarking(layer, body, Ellipse({kAxis, 3.0}, 6.0, 3.5), Cylinder(pink, kAxis, 5.0));
    DrawCanopy(layer, {kAxis, 21.0}, 4.0, 7.5, kSkyGlass);
    DrawPanelLine(layer, {kAxis - 4.0, 19.0}, {kAxis + 4.0, 19.0}, 0.5);
    DrawPanelLine(layer, {kAxis, 60.0}, {kAxis, 88.0}, 0.25);
    // The fin follows the centre panel line so that it covers the line where the two meet.
    DrawPart(layer, Fin(79.0, 99.5, 1.5), Cylinder(pink, kAxis, 1.5));
    return layer;
}

Layer DrawGreenFighter() {
    Layer layer(kAircraftCell, kAircraftCell);
    const Rgb green = Hex(0x4d6e34);
    const Rgb red = Hex(0xcc1f1f);

    const Shape tail = WingPair(83.0, 94.0, {64.0, 84.0}, {64.0, 94.0}, 70.0);
    DrawPart(layer, tail, Surface(green, 83.0, 94.0));

    // Wings tapering to round tips, the classic fighter planform.
    const Shape wings = WingPair(35.0, 56.0, {84.0, 39.0}, {84.0, 53.0}, 99.0);
    DrawPart(layer, wings, Surface(green, 35.0, 56.0));
    for (double side : {-1.0, 1.0}) {
        DrawPanelLine(layer, {kAxis + side * 8.0, 51.0}, {kAxis + side * 42.0, 50.0});
        DrawPanelLine(layer, {kAxis + side * 14.0, 39.0}, {kAxis + side * 14.0, 54.0}, 0.25);
        // The disc reaches down to y = 51.8 and so covers part of the long panel line, which has
        // to be painted first.
        const Vec disc{kAxis + side * 31.0, 45.5};
        layer.Fill(Circle(disc, 6.3), Solid(Hex(0xf2f2ea)));
        // The red disc leaves a white ring 1.1 pixels wide. The shift of 1.5 up and left is not
        // multiplied by side, so the gradient is centred the same way on both wings instead of
        // being mirrored.
        layer.Fill(Circle(disc, 5.2),
                   Radial({disc.x - 1.5, disc.y - 1.5}, 6.0, red * 1.1, red * 0.8));
    }

    const Shape body = Body({{kAxis, 5.0},
                             {55.0, 6.5},
                             {57.0, 13.0},
                             {57.0, 28.0},
                             {56.0, 52.0},
                             {53.5, 76.0},
                             {52.0, 90.0},
                             {kAxis, 96.0}});
    DrawPart(layer, body, Cylinder(green, kAxis, 7.0));
    // The dark engine cowling.
    DrawMarking(layer, body, RoundedRect({kAxis, 10.0}, 8.0, 6.0, 0.0),
                Cylinder(Hex(0x2a2c30), kAxis, 7.0));
    // Two short lines on the cowling, which spans y = 4 to 16; painted any earlier, they would be
    // covered by it.
    for (double side : {-1.0, 1.0}) {
        DrawPanelLine(layer, {kAxis + side * 2.5, 9.0}, {kAxis + side * 3.0, 15.0}, 0.6);
    }
    DrawCanopy(layer, {kAxis, 37.0}, 4.0, 10.0, kSkyGlass);
    // Three canopy bars, one at the canopy's centre y = 37 and one 6 pixels either way.
    for (double y : {31.0, 37.0, 43.0}) {
        DrawPanelLine(layer, {kAxis - 3.8, y}, {kAxis + 3.8, y}, 0.55);
    }
    DrawPanelLine(layer, {kAxis, 62.0}, {kAxis, 88.0}, 0.25);
    DrawPart(layer, Fin(80.0, 99.5, 1.5), Cylinder(green, kAxis, 1.5));
    DrawPropeller(layer, {kAxis, 4.2}, 13.0, Hex(0xb0b4b8), Hex(0xd0a030));
    return layer;
}

} // namespace artgen
