#!/usr/bin/python3
"""Draws the difficulty curve of the map from the balancing report's CSV (binfall_balance --csv FILE).

    tools/balance/plot.py docs/balance.csv docs/balance.png   (Debian's /usr/bin/python3, which has matplotlib)

Swaps (median and 90th percentile, left axis) and seconds of play (median, right axis) over the 80 fields,
with the levels and the fields where a new material comes in marked. Needs Debian's python3-matplotlib.
"""
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    rows = list(csv.DictReader(open(sys.argv[1])))
    field = [int(r["field"]) for r in rows]
    med = [float(r["swaps_median"]) for r in rows]
    p90 = [float(r["swaps_p90"]) for r in rows]
    sec = [float(r["seconds_median"]) for r in rows]

    fig, ax = plt.subplots(figsize=(11, 5), dpi=110)
    fig.patch.set_facecolor("#fff6e0")
    ax.set_facecolor("#fffaf0")
    ax.fill_between(field, med, p90, color="#f2b45c", alpha=0.45, label="swaps, median to 90th percentile")
    ax.plot(field, med, color="#8a4b16", linewidth=2.2, marker="o", markersize=3, label="swaps, median")
    ax.set_xlabel("field")
    ax.set_ylabel("swaps to win", color="#5a3412")
    ax.set_xlim(0.5, max(field) + 0.5)
    ax.set_ylim(0, max(p90) * 1.1)
    for lvl in range(16, max(field), 16):
        ax.axvline(lvl + 0.5, color="#8a4b16", alpha=0.35, linestyle="--", linewidth=1)
    for i in range(1, len(rows)):
        if rows[i]["target"] != rows[i - 1]["target"]:
            ax.annotate(rows[i]["target"], (field[i], med[i]), textcoords="offset points", xytext=(0, 14),
                        ha="center", fontsize=8, color="#5a3412")
    ax2 = ax.twinx()
    ax2.plot(field, sec, color="#2f7d4a", linewidth=1.6, label="seconds of play, median")
    ax2.set_ylabel("seconds of play", color="#2f7d4a")
    ax2.set_ylim(0, max(sec) * 1.1)
    lines = ax.get_legend_handles_labels()
    lines2 = ax2.get_legend_handles_labels()
    ax.legend(lines[0] + lines2[0], lines[1] + lines2[1], loc="upper left", fontsize=9, frameon=False)
    ax.set_title("Binfall map: how long each field takes a greedy player", color="#5a3412")
    fig.tight_layout()
    fig.savefig(sys.argv[2])


if __name__ == "__main__":
    main()
