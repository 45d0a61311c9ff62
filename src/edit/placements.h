#pragma once

#include <QList>
#include <vector>

struct AppContext;

// Where chart objects stand on the sheet, noted so that they can be put
// there again: a box by its rectangle, a line by its route, a memo by the
// anchor of its first text. Redo of a move notes the places the move had
// made before undo takes the objects back.
class Placements
{
  public:
    // Notes where the registered object `aid` stands now; an object noted
    // already keeps its first place.
    void note(AppContext &ctx, int aid);
    // Puts every noted object that is registered back where it stood: boxes
    // and memos move there with their own items (not a box's linked memos),
    // lines take their routes.
    void restore(AppContext &ctx) const;

  private:
    struct Place {
        int aid = 0;
        QList<double> coords;
    };
    std::vector<Place> places_;
};
