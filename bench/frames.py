#!/usr/bin/env python3
"""What a changing frame costs, in a real window under Xvfb, beside an empty SDL window in the same run.

Each round runs the empty window and the game one after the other (paired runs) and reports, over
all rounds, the game's figure, the empty window's and their ratio as min / median / max:

  - a running four-card game: CPU per wall second from 5 to 15 s, and CPU per presented frame;
  - the menu's opening (balloons rising, the gift label counting): CPU from 2 to 22 s;
  - the worst and the 99th percentile frame of a game's first 5 s, present included, vsync off;
  - exec to the first presented frame, also against a window whose first frame draws one small picture;
  - resident memory of a four-card game against the empty window plus the game's decoded pictures,
    and against a window that has drawn one small picture (what the GL driver itself holds once it
    has drawn any picture: a software GL compiles its texture-drawing code then) plus those pictures.

Frames are timed through SDL_RenderPresent with vsync off (SDL_RENDER_VSYNC=0), so the GL
renderer's drawing is in them. Usage: bench/frames.py [build-dir] [rounds] [--only game|menu|early]
(--only: the empty window and that one run of the game in each round, for a quicker loop; "early"
is a game run only as long as its first 5 s).
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

args = sys.argv[1:]
only = None
if "--only" in args:
    i = args.index("--only")
    only = args[i + 1] if i + 1 < len(args) else ""
    del args[i:i + 2]
    if only not in ("game", "menu", "early"):
        sys.exit("--only takes game, menu or early")
build = args[0] if len(args) > 0 else "build/release"
rounds = int(args[1]) if len(args) > 1 else 5

if not os.environ.get("DISPLAY"):
    os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 600x1000x24", sys.executable, *sys.argv])

env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"), SDL_RENDER_VSYNC="0")
bingo = os.path.join(build, "bingo")
empty = os.path.join(build, "bench", "empty_window")
work = tempfile.mkdtemp(prefix="bingo-frames.")
hz = os.sysconf("SC_CLK_TCK")


def ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / hz


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def run_measured(cmd, warm, secs):
    """Starts cmd, returns (cpu per wall second over [warm, warm+secs], resident kB, stderr text)."""
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    time.sleep(warm)
    c0, t0 = ticks(p.pid), time.monotonic()
    time.sleep(secs)
    c1, t1 = ticks(p.pid), time.monotonic()
    kb = rss_kb(p.pid)
    p.terminate()
    _, err = p.communicate()
    return (c1 - c0) / (t1 - t0), kb, err


def first_frame_ms(cmd):
    start = time.time_ns()
    r = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    for line in r.stderr.splitlines():
        if line.startswith("first frame presented at "):
            return (int(line.split()[4]) - start) / 1e6
    return float("nan")


def frames_between(stats, a, b):
    return sum(1 for t in stats["presentedAt"] if a <= t < b)


# A returning player's save with four cards chosen, today's daily bonus taken (the menu opens on
# itself, not on the calendar) and the music off (a playing track is sound work).
save = os.path.join(work, "save")
os.makedirs(save)
requests = [
    {"op": "load", "scene": 1}, {"op": "advance", "seconds": 2}, {"op": "set", "key": "review", "int": 1},
    {"op": "set", "key": "music", "float": 0}, {"op": "set", "key": "ticketnumebr", "int": 4},
    {"op": "set", "key": "gamemode", "int": 0}, {"op": "set", "key": "bg", "int": 1},
    {"op": "call", "path": "DailyPanel", "component": "DailyBonus", "method": "Claim"}, {"op": "quit"},
]
subprocess.run([bingo, "--headless", "--drive", "--data-dir", save], input="\n".join(map(json.dumps, requests)) + "\n",
               text=True, stdout=subprocess.DEVNULL, env=env, check=True)

rows = {k: [] for k in ("game_cpu", "game_fps", "empty_cpu", "empty_fps", "game_cpf", "empty_cpf", "menu_cpu",
                        "menu_fps", "game_worst", "game_p99", "empty_worst", "empty_p99", "game_start",
                        "empty_start", "picture_start", "game_rss", "empty_rss", "picture_rss", "pictures")}
first_frame_ms([empty])  # warm the caches
first_frame_ms([bingo, "--memory-store", "--quit-after-frames", "1"])
for i in range(rounds):
    cpu, kb, err = run_measured([empty, "--idle-redraw"], 2, 10)
    line = next(l for l in err.splitlines() if l.startswith("presented "))
    parts = line.replace(";", "").split()
    frames, worst, p99 = int(parts[1]), float(parts[7]), float(parts[11])
    seconds = 12.0
    rows["empty_cpu"].append(cpu)
    rows["empty_fps"].append(frames / seconds)
    rows["empty_cpf"].append(cpu / (frames / seconds) * 1000)
    rows["empty_worst"].append(worst)
    rows["empty_p99"].append(p99)
    if not only:
        _, idle_kb, _ = run_measured([empty, "--idle-wait"], 2, 1)
        rows["empty_rss"].append(idle_kb)
        _, picture_kb, _ = run_measured([empty, "--idle-wait", "--picture"], 2, 1)
        rows["picture_rss"].append(picture_kb)

    if only in (None, "game", "early"):
        run_save = os.path.join(work, f"save{i}")
        shutil.copytree(save, run_save)
        stats_file = os.path.join(work, f"game{i}.json")
        warm, secs = (5, 10) if only != "early" else (5, 0.5)
        cpu, kb, _ = run_measured([bingo, "--data-dir", run_save, "--scene", "2", "--stats", stats_file], warm, secs)
        stats = json.load(open(stats_file))
        rows["game_worst"].append(stats["workWorstFirst5sMs"])
        rows["game_p99"].append(stats["workP99First5sMs"])
        if only != "early":
            fps = frames_between(stats, 5, 15) / 10
            rows["game_cpu"].append(cpu)
            rows["game_fps"].append(fps)
            rows["game_cpf"].append(cpu / fps * 1000 if fps else float("nan"))
            rows["game_rss"].append(kb)
            rows["pictures"].append(stats["textureBytes"] / 1024)

    if only in (None, "menu"):
        menu_save = os.path.join(work, f"menu{i}")
        shutil.copytree(save, menu_save)
        menu_stats = os.path.join(work, f"menu{i}.json")
        cpu, _, _ = run_measured([bingo, "--data-dir", menu_save, "--scene", "1", "--stats", menu_stats], 2, 20)
        rows["menu_cpu"].append(cpu)
        rows["menu_fps"].append(frames_between(json.load(open(menu_stats)), 2, 22) / 20)

    if not only:
        for _ in range(3):
            rows["empty_start"].append(first_frame_ms([empty]))
            rows["picture_start"].append(first_frame_ms([empty, "--picture"]))
            rows["game_start"].append(first_frame_ms([bingo, "--memory-store", "--quit-after-frames", "1"]))
    print(f"round {i + 1} of {rounds} done", file=sys.stderr)


def mmm(v, fmt="{:.3g}"):
    return f"{fmt.format(statistics.median(v))} ({fmt.format(min(v))}-{fmt.format(max(v))})"


def ratios(a, b):
    r = sorted(x / y for x, y in zip(rows[a], rows[b]))
    return f"{r[0]:.2f} / {statistics.median(r):.2f} / {r[-1]:.2f}"


def table():
    """The table's rows, each under the measurement it belongs to."""
    out = {}
    if rows["game_cpu"]:
        out["game"] = [
            f"| a running 4-card game, CPU | {mmm(rows['game_cpu'])} core at {mmm(rows['game_fps'])} frames/s | "
            f"{mmm(rows['empty_cpu'])} core redrawing at {mmm(rows['empty_fps'])} frames/s | {ratios('game_cpu', 'empty_cpu')} |",
            f"| CPU per presented frame | {mmm(rows['game_cpf'])} ms | {mmm(rows['empty_cpf'])} ms | "
            f"{ratios('game_cpf', 'empty_cpf')} |"]
    if rows["menu_cpu"]:
        out["menu"] = [
            f"| the menu's first 2-22 s (balloons rising) | {mmm(rows['menu_cpu'])} core at {mmm(rows['menu_fps'])} frames/s | "
            f"{mmm(rows['empty_cpu'])} | {ratios('menu_cpu', 'empty_cpu')} |"]
    if rows["game_worst"]:
        out["early"] = [
            f"| worst frame in a game's first 5 s, present included (vsync off) | {mmm(rows['game_worst'])} ms | "
            f"{mmm(rows['empty_worst'])} ms | {ratios('game_worst', 'empty_worst')} |",
            f"| 99th percentile in those 5 s | {mmm(rows['game_p99'])} ms | {mmm(rows['empty_p99'])} ms | "
            f"{ratios('game_p99', 'empty_p99')} |"]
    if rows["game_start"]:
        starts = [g / e for g, e in zip(rows["game_start"], rows["empty_start"])]
        out["start"] = [
            f"| exec to first frame ({len(starts)} runs) | {mmm(rows['game_start'])} ms | {mmm(rows['empty_start'])} ms | "
            f"{min(starts):.2f} / {statistics.median(starts):.2f} / {max(starts):.2f} ({sum(s > 1.5 for s in starts)} over 1.5) |"]
        drawn = [g / e for g, e in zip(rows["game_start"], rows["picture_start"])]
        out["start"].append(
            f"| the same against a window whose first frame draws one picture | | {mmm(rows['picture_start'])} ms | "
            f"{min(drawn):.2f} / {statistics.median(drawn):.2f} / {max(drawn):.2f} ({sum(s > 1.5 for s in drawn)} over 1.5) |")
    if rows["game_rss"] and rows["empty_rss"]:
        mem = [g / (e + p) for g, e, p in zip(rows["game_rss"], rows["empty_rss"], rows["pictures"])]
        out["memory"] = [
            f"| resident memory in a 4-card game | {mmm([k / 1024 for k in rows['game_rss']], '{:.1f}')} MB | "
            f"{mmm([k / 1024 for k in rows['empty_rss']], '{:.1f}')} MB + {mmm([p / 1024 for p in rows['pictures']], '{:.1f}')} MB "
            f"of pictures | {min(mem):.2f} / {statistics.median(mem):.2f} / {max(mem):.2f} of (empty window + pictures) |"]
        drawn = [g / (e + p) for g, e, p in zip(rows["game_rss"], rows["picture_rss"], rows["pictures"])]
        out["memory"].append(
            f"| the same against a window that has drawn one picture | | "
            f"{mmm([k / 1024 for k in rows['picture_rss']], '{:.1f}')} MB + the same pictures | "
            f"{min(drawn):.2f} / {statistics.median(drawn):.2f} / {max(drawn):.2f} of (that window + pictures) |")
    return out


print(f"| Figure ({rounds} paired runs, median (min-max)) | Game | Empty SDL window | Ratio min / median / max |")
print("|---|---|---|---|")
lines = table()
for key in ("game", "menu", "early", "start", "memory"):
    for line in lines.get(key, []):
        print(line)
shutil.rmtree(work, ignore_errors=True)
