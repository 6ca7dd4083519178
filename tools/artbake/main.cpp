// artbake: draws every picture of the bingo game with cairo and writes them as PNG files.
//
//   artbake --out DIR [--src ASSETS] [--only PREFIX] [--jobs N] [--list]
//
// Each picture lands at DIR/<resource path>.png (subfolders are created). The output is
// deterministic: no clock, no unseeded randomness, the same bytes on every run.
#include <cairo.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/artbake/pictures.hpp"

namespace fs = std::filesystem;

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: artbake --out DIR [--src ASSETS_DIR] [--only PREFIX] [--jobs N] [--list]\n");
}

art::Pictures all_pictures() {
  art::Pictures p;
  art::add_game_pieces(p);
  art::add_ui(p);
  art::add_icons(p);
  art::add_scenes(p);
  art::add_trophies(p);
  art::add_avatars(p);
  art::add_menu(p);
  art::add_ads(p);
  art::add_world(p);
  art::add_app_icons(p);
  art::add_daily(p);
  return p;
}

// Renders one picture; returns an empty string on success, else the reason it failed.
std::string bake(const art::Picture& pic, const fs::path& out_dir) {
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.w, pic.h);
  if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surf);
    return "cannot create a " + std::to_string(pic.w) + "x" + std::to_string(pic.h) + " surface";
  }
  cairo_t* cr = cairo_create(surf);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  pic.draw(cr, pic.w, pic.h);
  std::string err;
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
    err = std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr));
  cairo_destroy(cr);
  cairo_surface_flush(surf);

  if (err.empty()) {
    const fs::path file = out_dir / (pic.path + ".png");
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      err = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
    } else {
      const cairo_status_t st = cairo_surface_write_to_png(surf, file.c_str());
      if (st != CAIRO_STATUS_SUCCESS)
        err = "cannot write " + file.string() + ": " + cairo_status_to_string(st);
    }
  }
  cairo_surface_destroy(surf);
  return err;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, src, only;
  bool list = false;
  unsigned jobs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "artbake: %s needs a value\n", argv[i]);
        usage();
        std::exit(2);
      }
      dst = argv[++i];
    };
    if (a == "--out") {
      value(out);
    } else if (a == "--src") {
      value(src);  // hand-made sources would live here; every picture is drawn in code now
    } else if (a == "--only") {
      value(only);
    } else if (a == "--jobs") {
      std::string v;
      value(v);
      jobs = static_cast<unsigned>(std::max(1, std::atoi(v.c_str())));
    } else if (a == "--list") {
      list = true;
    } else if (a == "--help" || a == "-h") {
      usage();
      return 0;
    } else {
      std::fprintf(stderr, "artbake: unknown argument '%s'\n", argv[i]);
      usage();
      return 2;
    }
  }

  const art::Pictures pictures = all_pictures();
  {
    std::set<std::string> seen;
    for (const auto& p : pictures)
      if (!seen.insert(p.path).second) {
        std::fprintf(stderr, "artbake: picture '%s' is listed twice\n", p.path.c_str());
        return 1;
      }
  }
  if (list) {
    for (const auto& p : pictures) std::printf("%s %dx%d\n", p.path.c_str(), p.w, p.h);
    return 0;
  }
  if (out.empty()) {
    std::fprintf(stderr, "artbake: --out DIR is required\n");
    usage();
    return 2;
  }

  std::vector<const art::Picture*> todo;
  for (const auto& p : pictures)
    if (only.empty() || p.path.rfind(only, 0) == 0) todo.push_back(&p);

  const auto t0 = std::chrono::steady_clock::now();
  std::atomic<size_t> next{0};
  std::mutex mu;
  std::vector<std::string> errors;
  auto worker = [&] {
    for (;;) {
      const size_t i = next.fetch_add(1);
      if (i >= todo.size()) return;
      std::string err = bake(*todo[i], out);
      if (!err.empty()) {
        std::lock_guard<std::mutex> lock(mu);
        errors.push_back(todo[i]->path + ": " + err);
      }
    }
  };
  std::vector<std::thread> threads;
  jobs = std::min<unsigned>(jobs, static_cast<unsigned>(std::max<size_t>(1, todo.size())));
  for (unsigned j = 1; j < jobs; ++j) threads.emplace_back(worker);
  worker();
  for (auto& t : threads) t.join();
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  // Drop cairo's and fontconfig's caches so leak checkers see a clean exit. fontconfig is
  // only reached through cairo, so its clean-up is looked up at run time, not linked.
  cairo_debug_reset_static_data();
  if (auto* fc_fini = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "FcFini"))) fc_fini();
  if (!errors.empty()) {
    std::sort(errors.begin(), errors.end());
    for (const auto& e : errors) std::fprintf(stderr, "artbake: %s\n", e.c_str());
    std::fprintf(stderr, "artbake: %zu of %zu pictures failed\n", errors.size(), todo.size());
    return 1;
  }
  std::printf("artbake: wrote %zu pictures to %s in %.1f s\n", todo.size(), out.c_str(), secs);
  return 0;
}
