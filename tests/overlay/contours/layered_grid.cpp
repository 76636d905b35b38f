// The sparse grid with coarse layers: its searches give the registrations
// of SparseGrid's, whether they descend through the layers or go cell by
// cell.
#include "overlay/contours/layered_grid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "base/grid_index.hpp"

namespace tarvik::test_overlay_contours_layered_grid {

namespace {

struct Box {
  f64 x0, y0, x1, y1;
};

// The items a search gives, with their repeats, in ascending order.
template <class Search>
std::vector<i32> found(Search search) {
  std::vector<i32> v;
  search([&](i32 item) { v.push_back(item); });
  std::sort(v.begin(), v.end());
  return v;
}

// The same items registered on a LayeredGrid and a SparseGrid of the same
// cells, searched by every box after each quarter of the items: the layered
// search, the cell by cell one and SparseGrid's give the same items.
void expect_same_answers(const std::vector<Box>& items, const std::vector<Box>& boxes, f64 cell,
                         i64 ncells, bool expect_layered) {
  const Box ext{-100.0, -50.0, 900.0, 700.0};
  const i64 nent = 64 * static_cast<i64>(items.size()) + 64;
  LayeredGrid lg;
  SparseGrid sg;
  ASSERT_TRUE(lg.init(ext.x0, ext.y0, ext.x1, ext.y1, cell, ncells, nent, nent));
  ASSERT_TRUE(sg.init(ext.x0, ext.y0, ext.x1, ext.y1, cell, ncells, nent, nent));
  const size_t quarter = items.size() / 4 + 1;
  i64 nonempty = 0;
  for (size_t k = 0; k < items.size(); ++k) {
    const Box& b = items[k];
    const i32 id = static_cast<i32>(k) + 1;
    ASSERT_EQ(lg.insert(id, b.x0, b.y0, b.x1, b.y1), sg.insert(id, b.x0, b.y0, b.x1, b.y1)) << k;
    if ((k + 1) % quarter != 0 && k + 1 != items.size()) continue;
    for (const Box& q : boxes) {
      const auto layered = found([&](auto f) { lg.query(q.x0, q.y0, q.x1, q.y1, f); });
      const auto plain = found([&](auto f) { lg.query_plain(q.x0, q.y0, q.x1, q.y1, f); });
      const auto sparse = found([&](auto f) { sg.query(q.x0, q.y0, q.x1, q.y1, f); });
      ASSERT_EQ(layered, plain) << k << " " << q.x0 << " " << q.y0 << " " << q.x1 << " " << q.y1;
      ASSERT_EQ(layered, sparse) << k << " " << q.x0 << " " << q.y0 << " " << q.x1 << " " << q.y1;
      nonempty += !layered.empty();
    }
  }
  EXPECT_EQ(lg.layered(), expect_layered);
  EXPECT_GT(nonempty, 0);
}

// Query boxes: long thin ones along both axes and across (spikes), large
// squares, the whole box and beyond it, points, boxes outside the grid and
// boxes with a NaN side.
std::vector<Box> query_boxes(std::mt19937_64& gen) {
  std::uniform_real_distribution<f64> u(-150.0, 950.0), len(0.0, 400.0), unit(0.0, 1.0);
  std::vector<Box> boxes;
  for (i32 k = 0; k < 300; ++k) {
    const f64 x = u(gen), y = u(gen) * 0.75, a = len(gen), b = len(gen) * unit(gen) * unit(gen);
    boxes.push_back(k % 2 ? Box{x, y, x + a, y + b} : Box{x, y, x + b, y + a});
  }
  for (i32 k = 0; k < 40; ++k) {
    const f64 x = u(gen), y = u(gen) * 0.75;
    boxes.push_back({x, y, x, y});
  }
  const f64 nan = std::nan("");
  for (const Box b : {Box{-100.0, -50.0, 900.0, 700.0}, Box{-1e9, -1e9, 1e9, 1e9},
                      Box{2000.0, 2000.0, 3000.0, 2500.0}, Box{-500.0, -400.0, -300.0, -200.0},
                      Box{nan, 0.0, 500.0, 500.0}, Box{0.0, 0.0, nan, nan},
                      Box{300.0, 300.0, 200.0, 200.0}})
    boxes.push_back(b);
  return boxes;
}

}  // namespace

// The segments of a wavy closed curve of short steps (the cells along a
// thin band), a few long segments across the box (the large list) and
// segments made while the grid is searched: every search gives what
// SparseGrid's gives.
TEST(LayeredGrid, SearchesGiveTheSparseGridsRegistrations) {
  std::mt19937_64 gen(4411);
  const i32 n = 6000;
  std::vector<Box> items;
  f64 px = 0.0, py = 0.0;
  for (i32 i = 0; i <= n; ++i) {
    const f64 t = 2.0 * 3.141592653589793 * i / n;
    const f64 r = 250.0 + 20.0 * std::sin(9.0 * t);
    const f64 x = 400.0 + r * std::cos(t), y = 300.0 + r * std::sin(t);
    if (i > 0) items.push_back({std::min(px, x), std::min(py, y), std::max(px, x), std::max(py, y)});
    px = x;
    py = y;
    if (i % 1500 == 700) items.push_back({x - 300.0, y - 2.0, x + 10.0, y + 1.0});
  }
  std::shuffle(items.begin() + n / 2, items.end(), gen);
  const auto boxes = query_boxes(gen);
  for (const f64 cell : {0.5, 1.3, 7.0, 300.0})
    expect_same_answers(items, boxes, cell, 8 * static_cast<i64>(items.size()) + 64, true);
}

// Points strewn over the whole box fill the coarse layers with cells of
// their own: once their room runs out the searches go cell by cell, with
// the same answers.
TEST(LayeredGrid, ScatteredPointsOutgrowTheLayersAndAnswerTheSame) {
  std::mt19937_64 gen(977);
  std::uniform_real_distribution<f64> ux(-100.0, 900.0), uy(-50.0, 700.0);
  std::vector<Box> items;
  for (i32 k = 0; k < 5000; ++k) {
    const f64 x = ux(gen), y = uy(gen);
    items.push_back({x, y, x, y});
  }
  const auto boxes = query_boxes(gen);
  expect_same_answers(items, boxes, 0.25, 5064, false);
  // Few enough points for the layers' room: kept to the end.
  items.resize(300);
  expect_same_answers(items, boxes, 0.25, 5064, true);
}

}  // namespace tarvik::test_overlay_contours_layered_grid
