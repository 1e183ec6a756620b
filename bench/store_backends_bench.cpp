// The same work on the embedded store and on a server store side by side: the employees of one
// obligor added in one transaction, walked in key order, and a browse page (twenty records from
// a place in the middle of the key) read again and again; each step's time on both stores and
// the ratio server / embedded.
//
//   store_backends_bench --server=URI [--employees=N] [--pages=N]   (defaults: 10000, 200)
//
// URI names a server database the role may create tables in (OBRAZAC_TEST_PG_URI when the
// option is left out); its employee table is emptied first. The embedded store works in a fresh
// folder under the system's temporary folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/context.h"
#include "step_timing.h"

namespace obrazac {
namespace {

namespace fs = std::filesystem;
using bench::measure;
using bench::Timing;

constexpr int kPageRows = 20;

void require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

std::string jmbgOf(std::int64_t n) {
  std::string s = std::to_string(1000000000000 + n);
  return s.substr(s.size() - 13);
}

struct Figures {
  Timing add, walk, page;
};

Figures run(Context& ctx, std::int64_t employees, std::int64_t pages) {
  Table& rad = ctx.table("RAD");
  require(rad.open(AccessMode::DenyAll) == 0, "open: " + rad.driverError());
  require(rad.empty() == 0, "empty: " + rad.driverError());
  Record& r = rad.record();
  const int obligor = r.index("REDBROJ"), jmbg = r.index("JMBG"), name = r.index("PREZIME");
  Figures f;
  f.add = measure([&] {
    require(rad.begin() == 0, "begin");
    for (std::int64_t n = 0; n < employees; ++n) {
      r.clear();
      r.setInteger(obligor, 1);
      r.setText(jmbg, jmbgOf(n));
      r.setText(name, "Zaposlenik " + std::to_string(n));
      require(rad.add() == 0, "add: " + rad.driverError());
    }
    require(rad.commit() == 0, "commit: " + rad.driverError());
  });
  f.walk = measure([&] {
    std::int64_t seen = 0;
    rad.clear();
    rad.set("KEYRBRFIRME");
    while (rad.next() == 0) ++seen;
    require(seen == employees, "walk: " + std::to_string(seen) + " rows");
  });
  f.page = measure([&] {
    for (std::int64_t p = 0; p < pages; ++p) {
      r.clear();
      r.setInteger(obligor, 1);
      r.setText(jmbg, jmbgOf((p * 7919) % employees));
      rad.set("KEYRBRFIRME");
      for (int k = 0; k < kPageRows; ++k)
        if (rad.next() != 0) break;
    }
  });
  rad.close();
  return f;
}

void row(const char* step, double embedded, double server, const char* unit) {
  std::printf("%-28s %12.3f %12.3f %s %8.2fx\n", step, embedded, server, unit,
              embedded > 0 ? server / embedded : 0.0);
}

int benchMain(int argc, char** argv) {
  std::int64_t employees = 10'000, pages = 200;
  const char* fromEnv = std::getenv("OBRAZAC_TEST_PG_URI");
  std::string uri = fromEnv ? fromEnv : "";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (bench::countOption(arg, "--employees=", employees) ||
        bench::countOption(arg, "--pages=", pages))
      continue;
    if (arg.starts_with("--server=")) {
      uri = std::string(arg.substr(9));
      continue;
    }
    std::fprintf(stderr, "usage: %s --server=URI [--employees=N] [--pages=N]\n", argv[0]);
    return 2;
  }
  if (uri.empty()) {
    std::fprintf(stderr, "no server store: give --server=URI (or set OBRAZAC_TEST_PG_URI)\n");
    return 2;
  }
  const fs::path dir =
      fs::temp_directory_path() / ("store_backends_bench." + std::to_string(getpid()));
  fs::create_directories(dir);
  Figures embedded, server;
  {
    Context ctx(dir);
    embedded = run(ctx, employees, pages);
  }
  {
    Context ctx(dir, StoreLocation{uri});
    server = run(ctx, employees, pages);
  }
  fs::remove_all(dir);
  std::printf("%lld employees, %lld browse pages of %d rows\n", static_cast<long long>(employees),
              static_cast<long long>(pages), kPageRows);
  std::printf("%-28s %12s %12s    %9s\n", "step (wall time)", "embedded", "server", "ratio");
  row("add in one transaction", embedded.add.wall, server.add.wall, "s ");
  row("walk by key", embedded.walk.wall, server.walk.wall, "s ");
  const double perStep = 1000.0 / static_cast<double>(pages * kPageRows);
  row("browse step", embedded.page.wall * perStep, server.page.wall * perStep, "ms");
  return 0;
}

}  // namespace
}  // namespace obrazac

int main(int argc, char** argv) {
  try {
    return obrazac::benchMain(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "store_backends_bench: %s\n", e.what());
    return 1;
  }
}
