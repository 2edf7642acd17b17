#!/usr/bin/python3
"""Turns brickshot-sim's JSON lines into a one-page PNG report for balancing.

    build/app/sim/brickshot-sim --games 200 --seed 1 > games.jsonl
    scripts/sim_report.py games.jsonl -o report.png        (or: ... | scripts/sim_report.py - -o report.png)

Panels: the level reached (stacked by how the game ended; the dashed line is the median level,
the dotted one the 90th percentile), the mean and the longest turn of each game against the level
it reached (the dots; the two lines are, at each level, the median of those figures over the
games that ended there, drawn where at least three did), the coins taken against the level
reached (the line is their mean at each level), and the run's summary. The line format is
described in docs/formats.md. Needs Debian's python3-pandas and python3-matplotlib.
"""
import argparse
import json
import math
import sys

try:
    import matplotlib

    matplotlib.use("Agg")  # files only, no display needed
    import matplotlib.pyplot as plt  # noqa: E402
    import pandas as pd  # noqa: E402
except ImportError as missing:
    # A Python of its own (a virtual environment, pyenv) often lacks what Debian's has.
    sys.exit(f"sim_report: {missing.name or missing} is missing from {sys.executable}: install python3-pandas and "
             "python3-matplotlib (apt-get) and run the script with Debian's /usr/bin/python3, as its first line does")

FORMAT_VERSION = 1
OUTCOMES = [("lost", "#e8505b"), ("capped", "#4cc9f0"), ("stuck", "#ffb23f")]


def read_lines(stream):
    games, summary = [], None
    for number, text in enumerate(stream, 1):
        text = text.strip()
        if not text:
            continue
        try:
            line = json.loads(text)
        except json.JSONDecodeError as e:
            sys.exit(f"sim_report: line {number} is not JSON: {e}")
        kind = line.get("type")
        if kind == "game":
            games.append(line)
        elif kind == "summary":
            summary = line
            version = line.get("formatVersion")
            if version != FORMAT_VERSION:
                print(f"sim_report: format version {version}, this report reads {FORMAT_VERSION}", file=sys.stderr)
        else:
            sys.exit(f"sim_report: line {number} has no known \"type\" (game or summary)")
    if not games:
        sys.exit("sim_report: no game lines in the input")
    return pd.DataFrame(games), summary


def nearest_rank(values, q):
    """The simulator's percentile: the smallest value that a fraction q of the games stay within."""
    ordered = sorted(values)
    return ordered[max(math.ceil(q * len(ordered)), 1) - 1]


def plot_levels(ax, games):
    top = int(games["level"].max())
    bins = range(1, top + 2)
    data = [games.loc[games["outcome"] == name, "level"] for name, _ in OUTCOMES]
    ax.hist(data, bins=bins, stacked=True, color=[c for _, c in OUTCOMES],
            label=[f"{name} ({len(d)})" for (name, _), d in zip(OUTCOMES, data)], align="left", rwidth=0.9)
    median, p90 = games["level"].median(), nearest_rank(games["level"], 0.9)
    ax.axvline(median, color="black", linestyle="--", linewidth=1)
    ax.axvline(p90, color="grey", linestyle=":", linewidth=1)
    ax.text(median, ax.get_ylim()[1] * 0.95, f" median level {median:g}", va="top")
    ax.text(p90, ax.get_ylim()[1] * 0.85, f" 90% of games end by {p90:g}", va="top", color="dimgrey")
    ax.set_title("Level reached")
    ax.set_xlabel("level")
    ax.set_ylabel("games")
    ax.legend(title="ended", loc="best", fontsize="small")


def plot_turns(ax, games):
    """The mean and the longest turn of the games that ended at each level: how long a player
    waits on a turn as the board fills."""
    by = games.groupby("level")
    stats = pd.DataFrame({"mean": by["meanTurn"].median(), "longest": by["longestTurn"].median(),
                          "longest90": by["longestTurn"].quantile(0.9), "games": by.size()})
    ax.scatter(games["level"], games["longestTurn"], s=10, alpha=0.25, color="#e8505b", label="longest turn of a game")
    ax.scatter(games["level"], games["meanTurn"], s=10, alpha=0.25, color="#4cc9f0", label="mean turn of a game")
    trend = stats[stats["games"] >= 3]  # a level only a couple of games ended at says little
    ax.plot(trend.index, trend["longest"], color="#b0202c", label="longest turn: median of the games ending at the level")
    ax.plot(trend.index, trend["mean"], color="#1d6f99", label="mean turn: median of the games ending at the level")
    ax.set_title("Turn length by level reached")
    ax.set_xlabel("level reached")
    ax.set_ylabel("game seconds")
    ax.legend(loc="upper right", fontsize="small")


def plot_coins(ax, games):
    for name, colour in OUTCOMES:
        part = games[games["outcome"] == name]
        if not part.empty:
            ax.scatter(part["level"], part["coins"], s=14, alpha=0.6, color=colour, label=name)
    mean = games.groupby("level")["coins"].mean()
    ax.plot(mean.index, mean.values, color="black", linewidth=1, label="mean of the games ending at the level")
    ax.set_title("Coins by level reached")
    ax.set_xlabel("level reached")
    ax.set_ylabel("coins taken in the game")
    ax.legend(loc="upper left", fontsize="small")


def summary_text(games, summary):
    counts = games["outcome"].value_counts()
    lines = [f"games: {len(games)}   seeds {games['seed'].min()} to {games['seed'].max()}",
             "ended: " + ", ".join(f"{name} {counts.get(name, 0)}" for name, _ in OUTCOMES),
             f"level: median {games['level'].median():g}, 90 % {nearest_rank(games['level'], 0.9):g},"
             f" best {games['level'].max()}",
             f"turns: {games['turns'].sum()} in all, longest {games['longestTurn'].max():.1f} game s",
             f"coins: mean {games['coins'].mean():.1f} a game"]
    if summary:
        frame = summary.get("frameMs", {})
        if frame:
            lines.append(f"frame cost: mean {frame.get('mean', 0):.3f} ms, 99 % {frame.get('p99', 0):.3f} ms,"
                         f" max {frame.get('max', 0):.2f} ms over {summary.get('frames', 0)} frames")
        if "gamesPerCpuSecond" in summary:
            lines.append(f"speed: {summary['gamesPerCpuSecond']:g} games per CPU second")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("input", help="the simulator's lines, or - for standard input")
    parser.add_argument("-o", "--output", default="sim_report.png", help="PNG file to write (default %(default)s)")
    args = parser.parse_args()
    if args.input == "-":
        games, summary = read_lines(sys.stdin)
    else:
        try:
            with open(args.input, encoding="utf-8") as f:
                games, summary = read_lines(f)
        except OSError as e:
            sys.exit(f"sim_report: {e}")

    fig, axes = plt.subplots(2, 2, figsize=(13, 9))
    plot_levels(axes[0][0], games)
    plot_turns(axes[0][1], games)
    plot_coins(axes[1][0], games)
    axes[1][1].axis("off")
    axes[1][1].text(0.0, 1.0, summary_text(games, summary), va="top", family="monospace", fontsize=10)
    fig.suptitle("Brickshot simulator report", fontsize=14)
    fig.tight_layout()
    fig.savefig(args.output, dpi=100)
    print(f"sim_report: wrote {args.output}")


if __name__ == "__main__":
    main()
