/*
 * Paints the terrain sheet procedurally, one 20 by 20 tile at a time. TerrainSheet asks
 * TerrainTile for every kind and tile index and places each result at column tile, row kind.
 * TerrainTile starts from a blank tile and hands it to the painter for that row. Each row painter
 * lays a ground first (grass, dirt, grain, planks or water) and then draws features over it, with
 * its random choices seeded from the kind and tile index through Hash and Noise. The wall rows
 * share WallShape and WallBand, and TreeCrown is exported while also supplying the crown that
 * TreesTile draws.
 */
#include "art/gen/terrain.h"

#include <QPainterPath>
#include <cmath>

#include "art/gen/paint.h"

namespace bv::art {

namespace {

// Every per-tile loop spans 0..T-1, and the sheet is 32 tiles of T, so 640 pixels, wide.
constexpr int T = 20;  // tile size

// The values 0..12 double as sheet row numbers, since TerrainSheet loops kind from 0 to 12 and
// draws each at row kind, so reordering this enum reorders the sheet.
enum Kind {
    Surface,
    Water,
    Trees,
    Wooden,
    Concrete,
    Stone,
    Roads,
    Trenches,
    Prickles,
    Ships,
    Various,
    Highways,
    Fence
};

// Connections of a wall-like piece to the cell's edges.
enum : int { N = 1, E = 2, S = 4, W = 8 };

// The shapes of columns 0..10 of every wall-like row: straight, corners,
// junctions and a solid block.
int WallShape(int tile) {
    // Indexed by tile 0..10, and WallRow calls this only for those tiles. Entry 10 has no
    // connections, which WallBand treats as a solid block inset two pixels from each edge.
    static const int shapes[11] = {E | W,     N | S,     E | S,     S | W,     N | E, N | W,
                                   E | W | S, E | W | N, N | S | E, N | S | W, 0};
    return shapes[tile];
}

// Per-pixel grain over a base colour.
void Grain(QImage& img, const QColor& base, double amount, uint32_t seed, int x0 = 0, int y0 = 0,
           int w = T, int h = T) {
    // Covers the rectangle x0..x0+w-1, y0..y0+h-1, the whole tile by default. Each pixel's jitter
    // is keyed by the seed and its own coordinates.
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            img.setPixel(x, y, Jitter(base, amount, Hash(seed, x, y)).rgb());
}

// Shared by Grass and by the fence style in WallRow, so fence rows get the same base colour as
// grass rows.
QColor GrassColour() { return {78, 112, 50}; }

void Grass(QImage& img, uint32_t seed) {
    Grain(img, GrassColour(), 0.10, seed);
    // A few darker tufts.
    for (int i = 0; i < 7; ++i) {
        // y is scaled by T-1 rather than T so that y+1 on the lighter pixel below the tuft can
        // still land inside the tile.
        int x = int(Noise(seed, 1, i) * T), y = int(Noise(seed, 2, i) * (T - 1));
        img.setPixel(x, y, QColor(58, 88, 36).rgb());
        img.setPixel(x, y + 1, QColor(96, 134, 60).rgb());
    }
}

// Mud, road and shallow pits pass their own base, and the default is used by the dirt patches and
// the start point.
void Dirt(QImage& img, uint32_t seed, const QColor& base = QColor(124, 98, 64)) {
    Grain(img, base, 0.12, seed);
    for (int i = 0; i < 5; ++i) {
        int x = int(Noise(seed, 3, i) * T), y = int(Noise(seed, 4, i) * T);
        // The specks use the plain base shaded to 70%, not a jittered colour.
        img.setPixel(x, y, Shade(base, 0.7).rgb());
    }
}

// A wall band along the connected edges, with a dark rim.
void WallBand(QImage& img, int conns, int half, const QColor& colour, uint32_t seed, bool planks) {
    // c0 and c1 are the first and last rows and columns of the band across the centre. For
    // example, half 4 gives c0 6 and c1 13, an 8 pixel band; half 2 gives 8..11.
    const int c0 = T / 2 - half, c1 = T / 2 + half - 1;
    // A pixel is in the band if it lies in the centre square or in an arm running from the centre
    // to an edge the piece connects to. For example, the N arm is columns c0..c1 from y 0 down to
    // c1. With no connections the core becomes the square 2..17, which also covers half 0, where
    // c0 exceeds c1 and the arms are empty.
    auto inside = [&](int x, int y) {
        bool core = x >= c0 && x <= c1 && y >= c0 && y <= c1;
        bool n = (conns & N) && x >= c0 && x <= c1 && y <= c1;
        bool s = (conns & S) && x >= c0 && x <= c1 && y >= c0;
        bool e = (conns & E) && y >= c0 && y <= c1 && x >= c0;
        bool w = (conns & W) && y >= c0 && y <= c1 && x <= c1;
        if (conns == 0) core = x >= 2 && x < T - 2 && y >= 2 && y < T - 2;
        return core || n || s || e || w;
    };
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            if (!inside(x, y)) continue;
            // Only neighbours inside the tile can make a rim, so an arm that reaches the tile edge
            // gets no dark line there and joins the next tile's arm without a seam.
            bool rim = !inside(x - 1, y) && x > 0 ? true : false;
            rim = rim || (x < T - 1 && !inside(x + 1, y)) || (y > 0 && !inside(x, y - 1)) ||
                  (y < T - 1 && !inside(x, y + 1)) || (x == 0 && !(conns & W) && conns) ||
                  (y == 0 && !(conns & N) && conns);
            QColor c = Jitter(colour, 0.06, Hash(seed, x, y));
            // Plank lines run every third row when the piece has any E or W arm and every third
            // column otherwise, at 82% of the jittered colour.
            if (planks && ((conns & (E | W)) ? (y % 3 == 0) : (x % 3 == 0))) c = Shade(c, 0.82);
            // Light falls from the top left.
            if (inside(x - 1, y - 1) == false) c = Shade(c, 1.15);
            // Rim pixels take the plain wall colour at 35%, not a jittered one, so every rim pixel
            // of a band has one exact colour. WallRow's masonry pass depends on this to skip them.
            img.setPixel(x, y, rim ? Shade(colour, 0.35).rgb() : c.rgb());
        }
}

// A window in a straight wall: frame ends and a pane in the middle.
void Window(QImage& img, bool horizontal, int half, bool broken, const QColor& frame,
            uint32_t seed) {
    // The same c0 and c1 as WallBand, so the pane sits inside a band of the same half width. Along
    // the wall a runs 5..14; across it b runs c0+2..c1-2, which is 8..11 for half 4. horizontal
    // means the wall runs along x.
    const int c0 = T / 2 - half, c1 = T / 2 + half - 1;
    const QColor glass(150, 205, 235), glint(225, 245, 255);
    for (int a = 5; a < T - 5; ++a)
        for (int b = c0 + 2; b <= c1 - 2; ++b) {
            int x = horizontal ? a : b, y = horizontal ? b : a;
            QColor c = glass;
            // Glint pixels lie on diagonals where a+b is a multiple of 7.
            if ((a + b) % 7 == 0) c = glint;
            if (broken) {
                // A broken pane ignores the glint and shows dark holes wherever the noise for that
                // pixel is below 0.55.
                c = Noise(seed, x, y) < 0.55 ? QColor(40, 40, 44) : glass;
            }
            img.setPixel(x, y, c.rgb());
        }
    // Sill lines across the pane.
    for (int a = 5; a < T - 5; ++a) {
        // The two frame lines lie one pixel inside each edge of the band, at c0+1 and c1-1, on
        // both sides of the pane.
        int x1 = horizontal ? a : c0 + 1, y1 = horizontal ? c0 + 1 : a;
        int x2 = horizontal ? a : c1 - 1, y2 = horizontal ? c1 - 1 : a;
        img.setPixel(x1, y1, Shade(frame, 0.6).rgb());
        img.setPixel(x2, y2, Shade(frame, 0.6).rgb());
    }
    if (broken) {
        // Shards on the floor beside the wall.
        for (int i = 0; i < 8; ++i) {
            int a = 3 + int(Noise(seed, 9, i) * (T - 6));
            // The across coordinate is picked on one side of the band or the other, never inside
            // it, so shards fall on the floor. With half 4, one side is 0..c0-2 and the other
            // starts at 14.
            int b = Noise(seed, 8, i) < 0.5 ? int(Noise(seed, 7, i) * (c0 - 1))
                                            : c1 + 1 + int(Noise(seed, 6, i) * (T - c1 - 2));
            img.setPixel(horizontal ? a : b, horizontal ? b : a, glass.rgb());
        }
    }
}

// Boards are 5 pixels across, and the last row of each board, where across mod 5 is 4, is a dark
// seam. Each board's tone changes every 7 pixels along. Butt joints fall where along+board*7 is a
// multiple of 20, so they are staggered: board 0 joins at 0, board 1 at 13, board 2 at 6.
void Planks(QImage& img, const QColor& base, uint32_t seed, bool horizontal) {
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            int along = horizontal ? x : y, across = horizontal ? y : x;
            int board = across / 5;
            QColor c = Jitter(base, 0.05, Hash(seed, board, along / 7));
            c = Jitter(c, 0.04, Hash(seed, x, y));
            if (across % 5 == 4) c = Shade(base, 0.6);
            if ((along + board * 7) % 20 == 0) c = Shade(base, 0.7);
            img.setPixel(x, y, c.rgb());
        }
}

// Grains the ground, then drops 9 chunks with origins scaled from the noise over 16 pixels, each
// at least 2 by 2, with a one-pixel line at half shade under each as a shadow.
void Rubble(QImage& img, const QColor& ground, const QColor& chunk, uint32_t seed) {
    Grain(img, ground, 0.1, seed);
    QPainter p(&img);
    for (int i = 0; i < 9; ++i) {
        int x = int(Noise(seed, 11, i) * 16), y = int(Noise(seed, 12, i) * 16);
        int w = 2 + int(Noise(seed, 13, i) * 4), h = 2 + int(Noise(seed, 14, i) * 3);
        QColor c = Jitter(chunk, 0.2, Hash(seed, 15, i));
        p.fillRect(x, y, w, h, c);
        p.fillRect(x, y + h, w, 1, Shade(c, 0.5));
    }
}

// Opens its own painter on img, so a caller that already holds a painter on the same image ends it
// first, as VariousTile does. The crate is a filled square with a dark outline, both diagonals
// crossed and a light line just inside the top edge.
void Crate(QImage& img, int x, int y, int size, const QColor& wood) {
    QPainter p(&img);
    p.fillRect(x, y, size, size, wood);
    p.setPen(Shade(wood, 0.45));
    p.drawRect(x, y, size - 1, size - 1);
    p.drawLine(x, y, x + size - 1, y + size - 1);
    p.drawLine(x + size - 1, y, x, y + size - 1);
    p.setPen(Shade(wood, 1.25));
    p.drawLine(x + 1, y + 1, x + size - 2, y + 1);
}

// Also opens its own painter on img. It draws a disc with a dark outline, an inner hoop at 55% of
// the radius and a bright point up and to the left of centre.
void Barrel(QImage& img, int cx, int cy, int r, const QColor& colour) {
    QPainter p(&img);
    Smooth(p);
    p.setPen(QPen(Shade(colour, 0.4), 1));
    p.setBrush(colour);
    p.drawEllipse(QPointF(cx, cy), r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Shade(colour, 0.7), 1));
    p.drawEllipse(QPointF(cx, cy), r * 0.55, r * 0.55);
    p.setPen(QPen(Shade(colour, 1.4), 1));
    p.drawPoint(QPointF(cx - r * 0.4, cy - r * 0.4));
}

// --- rows ---------------------------------------------------------------

void SurfaceTile(QImage& img, int tile) {
    // Tile ranges: 0..9 are grass, with 6..9 carrying flowers and 1..5 stones; 10..13 are grass
    // with a dirt patch; 14..17 mud; 18..21 sand; 22..25 gravel; and 26 and up are grass overlaid
    // with darker growth.
    uint32_t seed = Hash(Surface, tile);
    if (tile <= 9) {
        Grass(img, seed);
        if (tile >= 6) {  // flowers
            // The petal colour is petals[tile-6], one colour per tile for tiles 6..9.
            QColor petals[4] = {{230, 220, 90}, {235, 235, 235}, {200, 90, 160}, {240, 150, 60}};
            for (int i = 0; i < 6; ++i)
                img.setPixel(int(Noise(seed, 5, i) * T), int(Noise(seed, 6, i) * T),
                             petals[tile - 6].rgb());
        } else if (tile >= 1) {  // stones and darker patches
            // The number of stones equals the tile index, so tile 1 has one stone and tile 5 has
            // five. Each is a two pixel pair kept at least two pixels from the top and left edges.
            for (int i = 0; i < tile; ++i) {
                int x = 2 + int(Noise(seed, 7, i) * 15), y = 2 + int(Noise(seed, 8, i) * 15);
                img.setPixel(x, y, QColor(140, 140, 128).rgb());
                img.setPixel(x + 1, y, QColor(110, 110, 100).rgb());
            }
        }
    } else if (tile <= 13) {
        Grass(img, seed);
        QImage dirt = Blank(T, T);
        Dirt(dirt, seed);
        for (int y = 0; y < T; ++y)
            for (int x = 0; x < T; ++x) {
                // The patch centre moves across the row by (tile-11.5)*3. Tile 10 centres at x
                // 14.5 and tile 13 at x 5.5. The radius is 7, with noisy edges.
                double d = std::hypot(x - 10 + (tile - 11.5) * 3, y - 10) + Noise(seed, x, y) * 3;
                if (d < 7) img.setPixel(x, y, dirt.pixel(x, y));
            }
    } else if (tile <= 17) {
        Dirt(img, seed, QColor(96, 76, 50));  // mud
        for (int i = 0; i < 3; ++i)
            img.setPixel(int(Noise(seed, 9, i) * T), int(Noise(seed, 10, i) * T),
                         QColor(70, 90, 100).rgb());
    } else if (tile <= 21) {
        Grain(img, QColor(196, 178, 126), 0.06, seed);  // sand
    } else if (tile <= 25) {
        Grain(img, QColor(128, 124, 112), 0.18, seed);  // gravel
    } else {
        Grass(img, seed);
        // Odd tiles darken only the top 10 rows and even tiles the whole tile.
        Grain(img, QColor(100, 120, 56), 0.1, seed, 0, 0, T, tile % 2 ? 10 : 20);
    }
}

void WaterTile(QImage& img, int tile) {
    uint32_t seed = Hash(Water, tile);
    const QColor deep(34, 72, 132), shallow(64, 112, 156);
    // Only tiles 0 and 13 use the deep colour. Every other tile, shores included, uses the shallow
    // one.
    const bool isDeep = tile == 0 || tile == 13;
    Grain(img, isDeep ? deep : shallow, 0.05, seed);
    // Wave crests.
    for (int i = 0; i < 5; ++i) {
        // Each crest is four pixels wide with the middle two raised one row, starting at x up to
        // 15 and y from 2, so it stays within the tile.
        int x = int(Noise(seed, 1, i) * 16), y = 2 + int(Noise(seed, 2, i) * 16);
        for (int k = 0; k < 4; ++k)
            img.setPixel(x + k, y + (k == 1 || k == 2 ? -1 : 0), QColor(120, 170, 210).rgb());
    }
    // Shores: ground on one side (1..4) or in one corner (5..12).
    if (tile >= 1 && tile <= 12) {
        QImage ground = Blank(T, T);
        Grass(ground, seed);
        for (int y = 0; y < T; ++y)
            for (int x = 0; x < T; ++x) {
                double wob = Noise(seed, x, y) * 2;
                bool land = false;
                switch (tile) {
                case 1: land = y < 6 + wob; break;
                case 2: land = x > 13 - wob; break;
                case 3: land = y > 13 - wob; break;
                case 4: land = x < 6 + wob; break;
                case 5: land = std::hypot(x - 19, y) < 8 + wob; break;
                case 6: land = std::hypot(x - 19, y - 19) < 8 + wob; break;
                case 7: land = std::hypot(x, y - 19) < 8 + wob; break;
                case 8: land = std::hypot(x, y) < 8 + wob; break;
                case 9: land = std::hypot(x, y - 19) > 14 - wob; break;
                case 10: land = std::hypot(x, y) > 14 - wob; break;
                case 11: land = std::hypot(x - 19, y) > 14 - wob; break;
                case 12: land = std::hypot(x - 19, y - 19) > 14 - wob; break;
                }
                if (land) img.setPixel(x, y, ground.pixel(x, y));
            }
    }
    // Reeds go on tiles 14 and up that are multiples of 3: 15, 18, 21, 24, 27 and 30.
    if (tile >= 14 && tile % 3 == 0) {  // reeds
        for (int i = 0; i < 6; ++i) {
            int x = 2 + int(Noise(seed, 3, i) * 16), y = 4 + int(Noise(seed, 4, i) * 14);
            img.setPixel(x, y, QColor(90, 120, 50).rgb());
            img.setPixel(x, y - 1, QColor(110, 140, 60).rgb());
        }
    }
}

// Picks the tree tiles whose crown fills the cell. TreeCrown also treats every tile above 21 as
// dense.
bool DenseTrees(int tile) {
    return tile == 0 || (tile >= 13 && tile <= 16) || (tile >= 19 && tile <= 21);
}

void TreesTile(QImage& img, int tile) {
    uint32_t seed = Hash(Trees, tile);
    Grain(img, QColor(56, 84, 38), 0.12, seed);  // shaded forest floor
    // Fallen leaves and roots.
    for (int i = 0; i < 6; ++i)
        img.setPixel(int(Noise(seed, 1, i) * T), int(Noise(seed, 2, i) * T),
                     QColor(96, 84, 44).rgb());
    QImage crown = TreeCrown(tile);
    // The crown's shadow, then the crown.
    QPainter p(&img);
    // A pixel falls in shadow when the crown pixel two up and two left of it is mostly opaque but
    // its own crown pixel is not. The shadow therefore falls down and to the right and shows only
    // where the crown will not cover it.
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x)
            if (x >= 2 && y >= 2 && qAlpha(crown.pixel(x - 2, y - 2)) >= 128 &&
                qAlpha(crown.pixel(x, y)) < 128)
                img.setPixel(x, y, Shade(QColor(img.pixel(x, y)), 0.6).rgb());
    // Drawn after the shadow pass, because that pass reads the unpainted ground and must not
    // darken the crown itself.
    p.drawImage(0, 0, crown);
}

// An opening in a fence standing on grass: odd tiles in a fence that runs
// north to south, even ones in a fence running east to west. The fence
// stops at a post on each side and the grass shows between; 11 and 12
// are gateways whose gate stands swung open, 13 and 14 breaches with a
// broken board fallen into them.
void FenceOpening(QImage& img, int tile, int half, const QColor& wood, uint32_t seed) {
    // Called by WallRow only for fence tiles 11..14.
    const bool upright = tile % 2 == 1;
    // The grass is copied before the band is drawn, because the gap is restored from this copy.
    const QImage grass = img.copy();
    WallBand(img, upright ? (N | S) : (E | W), half, wood, seed, true);
    // Along the fence a runs 0..19; across it b, with the band in the middle.
    auto put = [&](int a, int b, const QColor& c) {
        if (upright)
            img.setPixel(b, a, c.rgb());
        else
            img.setPixel(a, b, c.rgb());
    };
    constexpr int GapFirst = 6, GapLast = 13;
    // Along rows 6..13 every pixel across the tile is reset to grass, cutting the band.
    for (int a = GapFirst; a <= GapLast; ++a)
        for (int b = 0; b < T; ++b)
            put(a, b, QColor(upright ? grass.pixel(b, a) : grass.pixel(a, b)));
    const QColor post = Shade(wood, 0.55), rim = Shade(wood, 0.3);
    // Posts are two rows deep at 4..5 and 14..15, one pixel wider than the band on each side, with
    // their outer pixels in the darker rim shade. With the fence's half of 2 they span 7..12.
    for (int a : {GapFirst - 2, GapLast + 1})
        for (int da = 0; da < 2; ++da)
            for (int b = T / 2 - half - 1; b <= T / 2 + half; ++b) {
                const bool edge = b == T / 2 - half - 1 || b == T / 2 + half;
                put(a + da, b, edge ? rim : post);
            }
    if (tile <= 12) {
        // The gate, hinged on the far post, stands open across the fence line.
        for (int b = T / 2 + half + 1; b < T - 1; ++b) {
            put(GapLast - 1, b, rim);
            put(GapLast, b, Shade(wood, 1.1));
        }
        return;
    }
    // A board broken off the fence lies askew in the breach.
    QPainter p(&img);
    Smooth(p);
    p.setPen(QPen(rim, 2.4, Qt::SolidLine, Qt::FlatCap));
    // The same line is stroked twice, first wide and dark and then narrow and lighter, so the
    // board shows a dark outline. Its ends are swapped for the two orientations.
    const QPointF from = upright ? QPointF(5, 8) : QPointF(8, 5),
                  to = upright ? QPointF(14, 12) : QPointF(12, 14);
    p.drawLine(from, to);
    p.setPen(QPen(Shade(wood, 1.05), 1.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
}

// Style sets, for each wall kind, the floor colour, wall colour, band half width and plank lines.
// Tiles 0..10 are walls shaped by WallShape. Above those, the fence has openings and loose boards,
// and the other kinds have windows, slits, rubble, props and plain or varied floors.
void WallRow(QImage& img, int kind, int tile) {
    uint32_t seed = Hash(kind, tile);
    struct Style {
        QColor floor, wall;
        int half;
        bool planks;
    };
    Style st;
    switch (kind) {
    case Wooden: st = {{172, 132, 86}, {82, 48, 24}, 4, true}; break;
    case Concrete: st = {{162, 162, 156}, {92, 94, 98}, 4, false}; break;
    case Stone: st = {{138, 130, 116}, {84, 78, 70}, 5, false}; break;
    case Ships: st = {{120, 130, 140}, {50, 60, 76}, 4, false}; break;
    // From TerrainTile only Fence reaches this default.
    default: st = {GrassColour(), {132, 112, 86}, 2, true}; break;  // fence
    }
    auto floor = [&]() {
        if (kind == Wooden)
            Planks(img, st.floor, seed, true);
        else if (kind == Fence)
            Grass(img, seed);
        else if (kind == Ships) {
            Grain(img, st.floor, 0.04, seed);
            // Ship decks get a seam on rows 0 and 10 and two rivet highlights.
            for (int k = 0; k < T; k += 10)
                for (int a = 0; a < T; ++a) img.setPixel(a, k, Shade(st.floor, 0.75).rgb());
            img.setPixel(3, 3, Shade(st.floor, 1.3).rgb());
            img.setPixel(13, 13, Shade(st.floor, 1.3).rgb());
        } else {
            Grain(img, st.floor, 0.05, seed);
            // Flagstones have a joint every 10 rows, and vertical joints every 10 columns shifted
            // by 5 in alternate courses.
            if (kind == Stone)  // flagstones
                for (int y = 0; y < T; ++y)
                    for (int x = 0; x < T; ++x)
                        if ((y % 10 == 0) || ((x + (y / 10) * 5) % 10 == 0))
                            img.setPixel(x, y, Shade(st.floor, 0.7).rgb());
        }
    };
    floor();
    if (tile <= 10) {
        WallBand(img, WallShape(tile), st.half, st.wall, seed, st.planks);
        if (kind == Stone) {  // masonry joints
            for (int y = 0; y < T; ++y)
                for (int x = 0; x < T; ++x) {
                    QColor c(img.pixel(x, y));
                    // This matches the exact rim colour WallBand uses, so the rim stays unbroken
                    // by joints.
                    if (c == Shade(st.wall, 0.35)) continue;
                    // The red-channel test keeps the joints on the wall and off the floor. For
                    // stone the floor's red is 138 against the wall's 84, a gap of 54, well over
                    // 30. Joints run along every third row and every fifth column, shifted 2 per
                    // course, and noise drops about half of them.
                    if (std::abs(c.red() - st.wall.red()) < 30 &&
                        ((x + (y / 3) * 2) % 5 == 0 || y % 3 == 0) && Noise(seed, x, y) < 0.5)
                        img.setPixel(x, y, Shade(c, 0.78).rgb());
                }
        }
        // On concrete, the solid-block tile 10 also carries a barrel.
        if (kind == Concrete && tile == 10) Barrel(img, 10, 10, 4, QColor(160, 160, 150));
        return;
    }
    if (kind == Fence) {
        // Beyond the standing fence: openings in it, then loose boards on grass.
        if (tile <= 14) {
            FenceOpening(img, tile, st.half, st.wall, seed);
            return;
        }
        // Tiles 15 and up of the fence are two loose 5 by 2 boards on grass. Each loop pass opens
        // its own painter, which ends when the pass does.
        for (int i = 0; i < 2; ++i) {
            int x = 3 + int(Noise(seed, 20, i) * 12), y = 3 + int(Noise(seed, 21, i) * 12);
            QPainter p(&img);
            p.fillRect(x, y, 5, 2, st.wall);
        }
        return;
    }
    const bool stone = kind == Stone;
    // Tile 11 is an east to west wall and tile 12 north to south, and the window's horizontal flag
    // follows.
    if (tile == 11 || tile == 12) {
        WallBand(img, tile == 11 ? (E | W) : (N | S), st.half, st.wall, seed, st.planks);
        if (kind == Ships) {  // portholes
            QPainter p(&img);
            Smooth(p);
            p.setPen(QPen(QColor(200, 180, 90), 1));
            p.setBrush(QColor(150, 205, 235));
            p.drawEllipse(QPointF(10, 10), 3.2, 3.2);
        } else if (kind == Concrete) {  // barred window
            Window(img, tile == 11, st.half, false, st.wall, seed);
            // Bars at a 6, 9 and 12, each crossing 7..12, which reaches over the frame lines of
            // the pane.
            for (int a = 6; a < T - 5; a += 3)
                for (int b = 7; b <= 12; ++b)
                    img.setPixel(tile == 11 ? a : b, tile == 11 ? b : a, QColor(60, 60, 64).rgb());
        } else if (!stone) {
            Window(img, tile == 11, st.half, false, st.wall, seed);
        } else {
            // Stone has no window here. It draws a second band one pixel wider each side in a
            // darker shade over the first.
            WallBand(img, tile == 11 ? (E | W) : (N | S), st.half + 1, Shade(st.wall, 0.9), seed,
                     false);
        }
        return;
    }
    if (tile == 13 || tile == 14) {
        // Stone's slit reuses the unbroken Window on a plain band. Concrete turns 13 and 14 into
        // rubble, while wood and ship walls get a broken window with shards.
        if (stone) {  // wall with an arrow slit
            WallBand(img, tile == 13 ? (E | W) : (N | S), st.half, st.wall, seed, false);
            Window(img, tile == 13, st.half, false, st.wall, seed);
        } else if (kind == Concrete) {
            Rubble(img, st.floor, st.wall, seed);
        } else {
            WallBand(img, tile == 13 ? (E | W) : (N | S), st.half, st.wall, seed, st.planks);
            Window(img, tile == 13, st.half, true, st.wall, seed);
        }
        return;
    }
    // Because stone also takes tile 16 here, stone's prop branch below only draws boulders on
    // 17..19.
    if (tile == 15 || (stone && tile == 16)) {  // remains of a destroyed object
        Rubble(img, st.floor, st.wall, seed);
        return;
    }
    if (tile >= 16 && tile <= 19) {
        QColor wood(164, 120, 66);
        if (kind == Concrete) {
            // Concrete 16 and 17 are a lighter, narrower band of half 3. Tiles 18 and 19 call
            // WallBand with no connections and half 0, which gives the solid 2..17 block.
            if (tile <= 17) {  // low barrier
                WallBand(img, tile == 16 ? (E | W) : (N | S), 3, QColor(206, 204, 196), seed,
                         false);
            } else {  // pillar
                WallBand(img, 0, 0, QColor(176, 176, 170), seed, false);
            }
        } else if (stone) {  // boulders
            QPainter p(&img);
            Smooth(p);
            p.setPen(QPen(QColor(60, 58, 54), 1));
            p.setBrush(QColor(146, 140, 128));
            p.drawEllipse(QRectF(2.5, 3.5, 15, 13));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(176, 170, 158));
            p.drawEllipse(QRectF(5, 5, 6, 4));
        } else if (tile == 16) {
            Crate(img, 3, 3, 14, wood);
        } else if (tile == 17) {
            Barrel(img, 10, 10, 7, kind == Ships ? QColor(170, 60, 40) : QColor(120, 92, 54));
        } else if (tile == 18) {  // table or hatch
            QPainter p(&img);
            p.fillRect(2, 5, 16, 10, Shade(wood, 0.9));
            p.setPen(Shade(wood, 0.45));
            p.drawRect(2, 5, 15, 9);
        } else {  // stacked boards or rope coil
            if (kind == Ships) {
                QPainter p(&img);
                Smooth(p);
                p.setBrush(Qt::NoBrush);
                // Three rope rings of radius 2, 4 and 6.
                for (int r = 2; r <= 7; r += 2) {
                    p.setPen(QPen(QColor(196, 176, 120), 1.2));
                    p.drawEllipse(QPointF(10, 10), r, r);
                }
            } else {
                QPainter p(&img);
                for (int k = 0; k < 3; ++k) {
                    // The plank index k is passed directly as the jitter key, so the three boards
                    // differ by position only.
                    p.fillRect(2, 4 + k * 4, 16, 3, Jitter(wood, 0.1, k));
                    p.fillRect(2, 7 + k * 4, 16, 1, Shade(wood, 0.5));
                }
            }
        }
        return;
    }
    // Concrete 20..23 gets a crack starting at column 3+tile mod 5 on row 2; tile 20 starts at
    // column 3. It steps down one row per pixel and sometimes one column right, for at most 16
    // pixels.
    if (kind == Concrete && tile <= 23) {  // cracked floor
        for (int i = 0, x = 3 + tile % 5, y = 2; i < 16; ++i) {
            img.setPixel(x, y, Shade(st.floor, 0.55).rgb());
            y += 1;
            x += Noise(seed, 30, i) < 0.5 ? 1 : 0;
            if (x >= T || y >= T) break;
        }
    }
    // Odd wooden tiles that reach here are 21..31, and they are repainted with boards running
    // north to south over the floor.
    if (kind == Wooden && tile % 2) Planks(img, st.floor, seed, false);
}

// Tiles 0..15 are roads on grass shaped by conns. Tiles 16 and 19 are plank bridges over water; 16
// has boards laid side by side along x with rails on rows 2 and 17. Every other tile from 17 up is
// bare road surface.
void RoadTile(QImage& img, int tile) {
    uint32_t seed = Hash(Roads, tile);
    const QColor road(150, 128, 92);
    // Which edges the road reaches: straight, corners, junctions, crossing, ends.
    static const int conns[16] = {
        N | E | S | W, E | W,     N | S,     E | S,         S | W, N | E, N | W, E | W | S,
        E | W | N,     N | S | E, N | S | W, N | E | S | W, E,     W,     N,     S};
    // Bridges are checked first because they fall inside the bare-surface range below.
    if (tile == 16 || tile == 19) {  // bridge planks
        Grain(img, QColor(44, 82, 136), 0.05, seed);
        QPainter p(&img);
        bool h = tile == 16;
        for (int k = 0; k < T; k += 4) {
            QColor c = Jitter(QColor(140, 100, 60), 0.1, Hash(seed, k));
            if (h)
                p.fillRect(k, 2, 3, 16, c);
            else
                p.fillRect(2, k, 16, 3, c);
        }
        p.setPen(QColor(70, 50, 30));
        if (h) {
            p.drawLine(0, 2, 19, 2);
            p.drawLine(0, 17, 19, 17);
        } else {
            p.drawLine(2, 0, 2, 19);
            p.drawLine(17, 0, 17, 19);
        }
        return;
    }
    if (tile >= 16) {
        Dirt(img, seed, road);
        // Of the bare tiles, puddles go on multiples of 3: 18, 21, 24, 27 and 30. The puddle is an
        // ellipse stretched 1.4 times wide.
        if (tile % 3 == 0)  // puddle
            for (int y = 6; y < 14; ++y)
                for (int x = 5; x < 15; ++x)
                    if (std::hypot((x - 10) / 1.4, y - 10) < 3.5 + Noise(seed, x, y))
                        img.setPixel(x, y, QColor(84, 100, 110).rgb());
        return;
    }
    Grass(img, seed);
    int c = conns[tile];
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            double wob = Noise(seed, x, y) * 1.5;
            // The centre square has a half width of 6 plus wobble, and each connected arm extends
            // it to its edge at the same width.
            bool on = std::abs(x - 9.5) < 6 + wob && std::abs(y - 9.5) < 6 + wob;
            if ((c & N) && std::abs(x - 9.5) < 6 + wob && y < 10) on = true;
            if ((c & S) && std::abs(x - 9.5) < 6 + wob && y >= 10) on = true;
            if ((c & E) && std::abs(y - 9.5) < 6 + wob && x >= 10) on = true;
            if ((c & W) && std::abs(y - 9.5) < 6 + wob && x < 10) on = true;
            // Tile 0 is road over the whole cell, with no grass margin.
            if (tile == 0) on = true;
            if (on) {
                QColor col = Jitter(road, 0.1, Hash(seed, x, y));
                // Wheel ruts along the way.
                bool rut = ((c & (E | W)) && (y == 6 || y == 13) && (c != (N | S))) ||
                           ((c == (N | S)) && (x == 6 || x == 13));
                if (rut && tile) col = Shade(road, 0.78);
                img.setPixel(x, y, col.rgb());
            }
        }
}

void TrenchTile(QImage& img, int tile) {
    uint32_t seed = Hash(Trenches, tile);
    const QColor earth(104, 80, 52), bottom(62, 46, 30);
    // Tile 15 and tiles 17 and up are pits. Their dark top-left outline and light bottom-right
    // lines make the ground look dug in.
    if (tile == 15 || tile >= 17) {  // shallow pit: dug-down ground
        Dirt(img, seed, QColor(112, 88, 58));
        QPainter p(&img);
        p.setPen(Shade(earth, 0.6));
        p.drawRect(1, 1, 17, 17);
        p.setPen(Shade(earth, 1.3));
        p.drawLine(2, 18, 18, 18);
        p.drawLine(18, 2, 18, 18);
        return;
    }
    if (tile == 16) {  // deep trench: dark floor inside plank walls
        Grain(img, bottom, 0.1, seed);
        QPainter p(&img);
        // Boards every 3 pixels along all four edges, 3 pixels deep, around a darker centre
        // square.
        for (int k = 0; k < T; k += 3) {
            p.fillRect(k, 0, 2, 3, QColor(120, 90, 56));
            p.fillRect(k, 17, 2, 3, QColor(120, 90, 56));
            p.fillRect(0, k, 3, 2, QColor(120, 90, 56));
            p.fillRect(17, k, 3, 2, QColor(120, 90, 56));
        }
        p.fillRect(5, 5, 10, 10, Shade(bottom, 0.8));
        return;
    }
    // Trench lines across ground.
    static const int conns[15] = {E | W,         N | S,     E | S,     S | W,     N | E,
                                  N | W,         E | W | S, E | W | N, N | S | E, N | S | W,
                                  N | E | S | W, E,         W,         N,         S};
    Dirt(img, seed, QColor(128, 104, 70));
    int c = conns[tile];
    auto in = [&](int x, int y) {
        // The channel is 8 pixels wide, columns or rows 6..13, through the centre and along each
        // connected arm.
        bool core = std::abs(x - 9.5) < 4 && std::abs(y - 9.5) < 4;
        return core || ((c & N) && std::abs(x - 9.5) < 4 && y < 10) ||
               ((c & S) && std::abs(x - 9.5) < 4 && y >= 10) ||
               ((c & E) && std::abs(y - 9.5) < 4 && x >= 10) ||
               ((c & W) && std::abs(y - 9.5) < 4 && x < 10);
    };
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            if (in(x, y)) {
                // Channel pixels whose upper or left neighbour is outside form the shaded wall.
                // The rest is the jittered floor.
                bool lit = !in(x, y - 1) || !in(x - 1, y);
                img.setPixel(
                    x, y, (lit ? Shade(bottom, 0.7) : Jitter(bottom, 0.1, Hash(seed, x, y))).rgb());
            } else if (in(x, y + 1) || in(x + 1, y) || in(x, y - 1) || in(x - 1, y)) {
                img.setPixel(x, y, QColor(150, 124, 84).rgb());  // spoil heaped on the edge
            }
        }
}

void PricklesTile(QImage& img, int tile) {
    uint32_t seed = Hash(Prickles, tile);
    Grass(img, seed);
    QPainter p(&img);
    Smooth(p);
    const QColor wire(170, 170, 176);
    if (tile <= 14) {
        // Entries 11..14 repeat the two straights, so those tiles differ only in their seeded
        // barbs.
        static const int conns[15] = {E | W,         N | S,     E | S,     S | W,     N | E,
                                      N | W,         E | W | S, E | W | N, N | S | E, N | S | W,
                                      N | E | S | W, E | W,     N | S,     E | W,     N | S};
        int c = conns[tile];
        p.setPen(QPen(wire, 1));
        p.setBrush(Qt::NoBrush);
        auto coil = [&](double x, double y) { p.drawEllipse(QPointF(x, y), 3.2, 3.2); };
        coil(10, 10);
        // k takes 3, 8 and 13. The W and N arms get coils at 3 and 8, and the E and S arms get one
        // at 15. An E|W straight therefore has coils at x 3, 8, 10 and 15.
        for (int k = 3; k <= 16; k += 5) {
            if (c & E && k > 10) coil(k + 2, 10);
            if (c & W && k < 10) coil(k, 10);
            if (c & N && k < 10) coil(10, k);
            if (c & S && k > 10) coil(10, k + 2);
        }
        // Posts.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 64, 40));
        p.drawRect(QRectF(9, 9, 2, 2));
        // Barbs.
        for (int i = 0; i < 10; ++i)
            img.setPixel(int(Noise(seed, 3, i) * T), int(Noise(seed, 4, i) * T),
                         QColor(210, 210, 216).rgb());
        return;
    }
    // Cut wire lying on the ground.
    p.setPen(QPen(Shade(wire, 0.8), 1));
    // Qt measures arc angles in sixteenths of a degree, so each cut length spans 0..300 degrees.
    for (int i = 0; i < 3; ++i)
        p.drawArc(QRectF(2 + Noise(seed, 5, i) * 10, 2 + Noise(seed, 6, i) * 10, 7, 7), 0,
                  int(Noise(seed, 7, i) * 300) * 16);
}

void HighwayTile(QImage& img, int tile) {
    uint32_t seed = Hash(Highways, tile);
    const QColor tar(70, 72, 76);
    Grain(img, tar, 0.08, seed);
    const QColor paint(226, 222, 200), yellow(222, 190, 60);
    // Tiles 1 and 2 are a centre dash; 3 and 4 zebra stripes; 5..8 a yellow edge line at top,
    // bottom, right and left; 9 a crack; 10 a manhole cover. All others fall to the default.
    switch (tile) {
    case 1:
        for (int x = 2; x < 12; ++x) {
            img.setPixel(x, 9, paint.rgb());
            img.setPixel(x, 10, paint.rgb());
        }
        break;
    case 2:
        for (int y = 2; y < 12; ++y) {
            img.setPixel(9, y, paint.rgb());
            img.setPixel(10, y, paint.rgb());
        }
        break;
    case 3:
        // Stripes are two pixels wide every 4, on x 0, 4, ..., 16, so the last one ends at 17.
        for (int x = 0; x < T; x += 4)
            for (int y = 2; y < 18; ++y) {
                img.setPixel(x, y, paint.rgb());
                img.setPixel(x + 1, y, paint.rgb());
            }
        break;
    case 4:
        for (int y = 0; y < T; y += 4)
            for (int x = 2; x < 18; ++x) {
                img.setPixel(x, y, paint.rgb());
                img.setPixel(x, y + 1, paint.rgb());
            }
        break;
    case 5:
        for (int x = 0; x < T; ++x) img.setPixel(x, 1, yellow.rgb());
        break;
    case 6:
        for (int x = 0; x < T; ++x) img.setPixel(x, 18, yellow.rgb());
        break;
    case 7:
        for (int y = 0; y < T; ++y) img.setPixel(18, y, yellow.rgb());
        break;
    case 8:
        for (int y = 0; y < T; ++y) img.setPixel(1, y, yellow.rgb());
        break;
    case 9:
        // The crack starts at (4,3) and goes down 16 rows, stepping right when the noise is below
        // 0.5.
        for (int i = 0, x = 4, y = 3; i < 16; ++i, ++y) {
            img.setPixel(x, y, QColor(40, 40, 42).rgb());
            if (Noise(seed, i) < 0.5) ++x;
        }
        break;
    case 10: {
        QPainter p(&img);
        Smooth(p);
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(QColor(96, 96, 100));
        p.drawEllipse(QPointF(10, 10), 5.5, 5.5);
        p.setPen(QPen(QColor(60, 60, 64), 1));
        p.drawLine(6, 10, 14, 10);
        p.drawLine(10, 6, 10, 14);
        break;
    }
    default:
        // Default tiles are 0 and 11..31, and the stain goes on multiples of 4 among them: 0, 12,
        // 16, 20, 24 and 28.
        if (tile % 4 == 0)  // oil stain
            for (int y = 5; y < 15; ++y)
                for (int x = 5; x < 15; ++x)
                    if (std::hypot(x - 10, y - 10) < 3 + Noise(seed, x, y) * 2)
                        img.setPixel(x, y, QColor(46, 46, 52).rgb());
        break;
    }
}

// The squad's armoured vehicle, four cells long and two wide, nose east.
QImage Vehicle() {
    // 80 by 40 is four cells by two. VariousTile cuts it into the cells of tiles 18..25.
    QImage v = Clear(80, 40);
    QPainter p(&v);
    Smooth(p);
    const QColor hull(92, 104, 70), dark(48, 54, 36), light(132, 146, 100);
    // Tracks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 38));
    p.drawRect(QRectF(3, 1, 74, 8));
    p.drawRect(QRectF(3, 31, 74, 8));
    p.setBrush(QColor(72, 72, 66));
    // Track links every 4 pixels on both tracks.
    for (int x = 4; x < 76; x += 4) {
        p.drawRect(QRectF(x, 1.5, 2, 7));
        p.drawRect(QRectF(x, 31.5, 2, 7));
    }
    // Hull with a sloped nose.
    QPainterPath body;
    body.moveTo(6, 7);
    body.lineTo(64, 7);
    body.lineTo(77, 13);
    body.lineTo(77, 27);
    body.lineTo(64, 33);
    body.lineTo(6, 33);
    body.closeSubpath();
    p.setPen(QPen(dark, 1.2));
    p.setBrush(hull);
    p.drawPath(body);
    p.setPen(QPen(light, 1));
    p.drawLine(QPointF(8, 9), QPointF(63, 9));
    // Engine grille at the back.
    p.setPen(QPen(dark, 1));
    for (int y = 12; y <= 28; y += 3) p.drawLine(9, y, 18, y);
    // Rear door and hatches.
    p.setBrush(Shade(hull, 0.85));
    p.drawRect(QRectF(22, 12, 14, 16));
    p.drawEllipse(QPointF(44, 15), 3.5, 3.5);
    // Turret with its gun pointing ahead.
    p.setBrush(Shade(hull, 1.1));
    p.drawEllipse(QPointF(52, 22), 7.5, 7.5);
    p.setPen(QPen(QColor(30, 32, 26), 2.5));
    // The barrel runs to x 79, the last column, so it ends at the nose cell's edge.
    p.drawLine(QPointF(58, 22), QPointF(79, 22));
    // Squad star.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 226, 200));
    QPainterPath star;
    for (int k = 0; k < 10; ++k) {
        // Ten points alternating between outer radius 4 and inner radius 1.6, 36 degrees apart,
        // starting straight up. The star is centred at (29,20) on the rear door.
        double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 1.6 : 4;
        QPointF pt(29 + r * std::cos(a), 20 + r * std::sin(a));
        k ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    p.drawPath(star);
    return v;
}

void VariousTile(QImage& img, int tile) {
    uint32_t seed = Hash(Various, tile);
    Grass(img, seed);
    QPainter p(&img);
    Smooth(p);
    const QColor sand(190, 170, 120);
    // Cases 2, 3, 7 and 13 end p before calling helpers that open their own painter on img,
    // because a paint device may have only one active painter at a time.
    switch (tile) {
    case 0:
    case 1: {  // sandbags
        bool h = tile == 0;
        for (int k = 0; k < 4; ++k) {
            // Four bags 5 apart but 5.5 long, so each overlaps the next by half a pixel.
            QRectF r = h ? QRectF(k * 5, 6, 5.5, 8) : QRectF(6, k * 5, 8, 5.5);
            p.setPen(QPen(Shade(sand, 0.55), 1));
            p.setBrush(Jitter(sand, 0.08, Hash(seed, k)));
            p.drawRoundedRect(r, 2, 2);
        }
        break;
    }
    case 2:
        p.end();
        Crate(img, 4, 4, 12, QColor(150, 114, 64));
        break;
    case 3:
        p.end();
        Barrel(img, 10, 10, 6, QColor(60, 96, 60));
        break;
    case 4:
        p.setBrush(Qt::NoBrush);
        for (auto c : {QPointF(6, 7), QPointF(13, 9), QPointF(8, 14)}) {
            p.setPen(QPen(QColor(30, 30, 30), 2.5));
            p.drawEllipse(c, 3.5, 3.5);
        }
        break;
    case 7: {  // start point
        p.end();
        Dirt(img, seed);
        QPainter q(&img);
        q.setPen(QPen(QColor(210, 40, 30), 2));
        q.drawLine(4, 4, 15, 15);
        q.drawLine(15, 4, 4, 15);
        break;
    }
    case 10: {  // shooting target
        // Rings of radius 8, 6, 4 and 2, starting red on the outside and alternating with white.
        for (int r = 8, k = 0; r > 0; r -= 2, ++k) {
            p.setPen(Qt::NoPen);
            p.setBrush(k % 2 ? QColor(240, 236, 220) : QColor(200, 40, 30));
            p.drawEllipse(QPointF(10, 10), r, r);
        }
        p.setPen(QPen(QColor(60, 40, 20), 1));
        p.drawLine(10, 18, 10, 19);
        break;
    }
    case 11:  // crater
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 70, 46));
        p.drawEllipse(QPointF(10, 10), 8, 7);
        p.setBrush(QColor(58, 44, 30));
        p.drawEllipse(QPointF(10, 10), 4.5, 4);
        break;
    case 13:
        p.end();
        Crate(img, 3, 6, 9, QColor(80, 96, 60));
        Crate(img, 10, 5, 8, QColor(80, 96, 60));
        break;
    case 14:  // haystack
        p.setPen(QPen(QColor(150, 120, 50), 1));
        p.setBrush(QColor(214, 186, 90));
        p.drawEllipse(QPointF(10, 10), 7.5, 7.5);
        break;
    case 16:  // logs
        for (int k = 0; k < 3; ++k) {
            p.setPen(QPen(QColor(70, 46, 26), 1));
            p.setBrush(QColor(126, 90, 54));
            p.drawRoundedRect(QRectF(2, 4 + k * 4.5, 16, 4), 2, 2);
        }
        break;
    default:
        if (tile >= 18 && tile <= 25) {
            p.end();
            QImage v = Vehicle();
            // i is 0..7, and the cell is column i mod 4, row i/4 of the vehicle. For example, tile
            // 23 gives i 5, source (20,20). Laying 18..21 above 22..25 rebuilds the vehicle.
            int i = tile - 18, cx = (i % 4) * T, cy = (i / 4) * T;
            QPainter q(&img);
            q.drawImage(0, 0, v, cx, cy, T, T);
        } else if (tile % 3 == 0) {  // bushes
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(52, 90, 40));
            p.drawEllipse(QPointF(9, 10), 5, 4.5);
            p.setBrush(QColor(80, 124, 56));
            p.drawEllipse(QPointF(8, 9), 2.5, 2);
        } else {  // scattered debris
            for (int i = 0; i < 4; ++i)
                p.fillRect(QRectF(2 + Noise(seed, 1, i) * 14, 2 + Noise(seed, 2, i) * 14, 3, 2),
                           QColor(110, 100, 90));
        }
        break;
    }
}

}  // namespace

// The extra 77 keeps the crown's seed apart from the ground seed TreesTile uses for the same tile.
// Dense crowns have 7 clusters around the cell centre; sparse ones have 3 smaller clusters around
// a centre picked from 6..14 on each axis.
QImage TreeCrown(int tile) {
    QImage crown = Clear(T, T);
    uint32_t seed = Hash(Trees, tile, 77);
    QPainter p(&crown);
    Smooth(p);
    const bool dense = DenseTrees(tile) || tile > 21;
    // Several leaf clusters; a dense tile's crown fills the cell, a sparse
    // one is a single small tree or bush with open ground around it.
    int clusters = dense ? 7 : 3;
    double spread = dense ? 6.0 : 3.0, size = dense ? 5.5 : 3.8;
    double cx = dense ? 10 : 6 + Noise(seed, 1) * 8, cy = dense ? 10 : 6 + Noise(seed, 2) * 8;
    const QColor leaf(46, 104, 40), light(86, 146, 60), dark(30, 70, 28);
    for (int i = 0; i < clusters; ++i) {
        double a = Noise(seed, 3, i) * 2 * M_PI,
               r = i ? spread * (0.5 + Noise(seed, 4, i) * 0.5) : 0;
        QPointF c(cx + r * std::cos(a), cy + r * std::sin(a));
        double s = size * (0.8 + Noise(seed, 5, i) * 0.4);
        p.setPen(QPen(dark, 1));
        p.setBrush(Jitter(leaf, 0.12, Hash(seed, 6, i)));
        p.drawEllipse(c, s, s);
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawEllipse(c + QPointF(-s * 0.35, -s * 0.35), s * 0.35, s * 0.3);
    }
    // The painter is ended before pixels are edited directly.
    p.end();
    // Gaps in the leaves, so a figure underneath shows through here and there.
    for (int i = 0; i < (dense ? 6 : 2); ++i) {
        int x = int(Noise(seed, 7, i) * T), y = int(Noise(seed, 8, i) * T);
        crown.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
    return crown;
}

// An unknown kind returns the blank tile untouched. The row painters index fixed tables by tile
// only within the ranges they check, so tile is taken as 0..31.
QImage TerrainTile(int kind, int tile) {
    QImage img = Blank(T, T);
    switch (kind) {
    case Surface: SurfaceTile(img, tile); break;
    case Water: WaterTile(img, tile); break;
    case Trees: TreesTile(img, tile); break;
    case Wooden:
    case Concrete:
    case Stone:
    case Ships:
    case Fence: WallRow(img, kind, tile); break;
    case Roads: RoadTile(img, tile); break;
    case Trenches: TrenchTile(img, tile); break;
    case Prickles: PricklesTile(img, tile); break;
    case Various: VariousTile(img, tile); break;
    case Highways: HighwayTile(img, tile); break;
    default: break;
    }
    return img;
}

QImage TerrainSheet() {
    // 13 rows of T use the top 260 of the 640 rows, and the rest stays as Blank left it.
    QImage sheet = Blank(640, 640);
    QPainter p(&sheet);
    for (int kind = 0; kind < 13; ++kind)
        for (int tile = 0; tile < 32; ++tile)
            p.drawImage(tile * T, kind * T, TerrainTile(kind, tile));
    return sheet;
}

}  // namespace bv::art
