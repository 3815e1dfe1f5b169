// The real host plays the map colouring game: it creates "Ompher.GameArea" by name in a
// temporary copy of the installation folder, a practice game is played to its end by
// clicking regions, and the play is found in the database. The map is read off the screen
// as a player reads it: the borders are the black lines between cells.
#include "HostHarness.h"
#include "GameEndToEnd.h"

#include "core/GameSession.h"
#include "app/AppGlobals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "kelvara/GameInterface.h"

#include <ini/IniFile.h>

#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using e2e::WaitFor;

QWidget *Child(QWidget *control, const char *className)
{
    for (QWidget *w : control->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (QLatin1String(w->metaObject()->className()) == QLatin1String(className))
            return w;
    return nullptr;
}

// The regions of a map of n × n cells drawn on `picture`, and the left clicks per region
// that colour it with no two neighbours alike.
struct Plan {
    std::vector<int> region;             // by cell, r * n + c
    std::vector<std::set<int>> neighbours;
    std::vector<int> colour;             // 1..4 by region
};

Plan ReadMap(const QImage &picture, int n)
{
    const int cs = (picture.width() - 1) / n;
    const auto wall = [&](int x, int y) { return qGray(picture.pixel(x, y)) < 60; };
    Plan plan;
    plan.region.assign(std::size_t(n * n), -1);
    int regions = 0;
    for (int start = 0; start < n * n; ++start) {
        if (plan.region[std::size_t(start)] >= 0)
            continue;
        std::vector<int> todo{start};
        plan.region[std::size_t(start)] = regions;
        while (!todo.empty()) {
            const int cell = todo.back();
            todo.pop_back();
            const int r = cell / n, c = cell % n;
            const int mid = cs / 2;
            const std::pair<int, bool> steps[] = {
                {cell + 1, c < n - 1 && !wall((c + 1) * cs, r * cs + mid)},
                {cell - 1, c > 0 && !wall(c * cs, r * cs + mid)},
                {cell + n, r < n - 1 && !wall(c * cs + mid, (r + 1) * cs)},
                {cell - n, r > 0 && !wall(c * cs + mid, r * cs)},
            };
            for (const auto &[next, open] : steps)
                if (open && plan.region[std::size_t(next)] < 0) {
                    plan.region[std::size_t(next)] = regions;
                    todo.push_back(next);
                }
        }
        ++regions;
    }
    plan.neighbours.resize(std::size_t(regions));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int a = plan.region[std::size_t(r * n + c)];
            for (const int other : {c < n - 1 ? r * n + c + 1 : -1, r < n - 1 ? (r + 1) * n + c : -1})
                if (other >= 0 && plan.region[std::size_t(other)] != a) {
                    plan.neighbours[std::size_t(a)].insert(plan.region[std::size_t(other)]);
                    plan.neighbours[std::size_t(plan.region[std::size_t(other)])].insert(a);
                }
        }
    // Four colours always suffice; a small search finds them.
    plan.colour.assign(std::size_t(regions), 0);
    std::function<bool(int)> fill = [&](int k) {
        if (k == regions)
            return true;
        for (int colour = 1; colour <= 4; ++colour) {
            bool free = true;
            for (int other : plan.neighbours[std::size_t(k)])
                free = free && plan.colour[std::size_t(other)] != colour;
            if (!free)
                continue;
            plan.colour[std::size_t(k)] = colour;
            if (fill(k + 1))
                return true;
        }
        plan.colour[std::size_t(k)] = 0;
        return false;
    };
    fill(0);
    return plan;
}


} // namespace

using OmpherEndToEnd = e2e::GameEndToEnd;

TEST_F(OmpherEndToEnd, APracticeGameIsPlayedByClicksAndRecorded)
{
    ASSERT_TRUE(Configure("Ompher", {{"NumRounds", "2"}}));
    ASSERT_TRUE(StartHost("Map Colouring"));
    ASSERT_NE(gMainWindow, nullptr);

    const e2e::Shots shot("ompher");
    if (shot.On()) {
        gMainWindow->MenuClick("practice");
        gMainWindow->Instructions(game, 1);
        shot("instructions");
    }

    QPointer<QWidget> control = StartPractice(2);
    ASSERT_TRUE(control);
    EXPECT_NE(qobject_cast<IGameArea *>(control), nullptr);
    QWidget *grid = Child(control, "ompher::MapView");
    QWidget *done = Child(control, "cTransPictureBox");
    ASSERT_TRUE(grid && done);
    shot("start");

    const int n = 5; // level 2
    for (int map = 0; map < 2; ++map) {
        ASSERT_TRUE(WaitFor([&] { return !control || !done->isVisible(); }));
        ASSERT_TRUE(control);
        const QImage picture = grid->grab().toImage();
        const Plan plan = ReadMap(picture, n);
        const int cs = (picture.width() - 1) / n;
        std::set<int> clicked;
        // First one wrong step back and forth with the right button, then the colours.
        e2e::Click(grid, QPointF(cs / 2.0, cs / 2.0), Qt::RightButton);
        e2e::Click(grid, QPointF(cs / 2.0, cs / 2.0), Qt::LeftButton);
        for (int cell = 0; cell < n * n; ++cell) {
            const int region = plan.region[std::size_t(cell)];
            if (!clicked.insert(region).second)
                continue;
            const QPointF at((cell % n) * cs + cs / 2.0, (cell / n) * cs + cs / 2.0);
            for (int i = 0; i < plan.colour[std::size_t(region)]; ++i)
                e2e::Click(grid, at, Qt::LeftButton);
            if (map == 0 && clicked.size() == 3)
                shot("colouring");
        }
        EXPECT_TRUE(done->isVisible()) << "map " << map;
        shot(QStringLiteral("solved%1").arg(map + 1));
    }
    ASSERT_TRUE(e2e::PracticeEnded(control));
    shot("end");

    EXPECT_TRUE(PracticeRecorded(100, 2));

    e2e::CloseHost();
}
