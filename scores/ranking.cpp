// Ranking a new score into a table: the first strictly lower place from the top.
#include "scores/ranking.h"

namespace kelmora::scores {

int insert_score(ScoreRecord& table, std::int16_t score, std::string_view cp1250_name) {
    // The table need not be sorted: the search takes the first lower score from the top.
    int k = 0;
    while (k < kPlaces && table.scores[k] >= score) ++k;
    if (k == kPlaces) return 0;
    for (int place = kPlaces - 1; place > k; --place) {
        table.scores[place] = table.scores[place - 1];
        table.names[place] = table.names[place - 1];
    }
    table.scores[k] = score;
    table.names[k] = stored_name(cp1250_name);
    return k + 1;
}

}  // namespace kelmora::scores
