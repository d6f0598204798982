#!/usr/bin/python3
"""Draws the plots of an autoplay report folder (salvage-isles --headless --autoplay --report DIR).

    tools/plot-report.py DIR [--targets data/tables/Region_1.pacing.json]

Reads DIR/report-seed-*.json (and DIR/spread.json) and writes into DIR:
  currencies.png  wallet and backpack per currency over game time (one line per seed)
  buildings.png   every building's level over game time (first seed), islands open
  pacing.png      when each milestone was reached (every seed) against the region's target windows
Needs Debian's python3-matplotlib (tools/install-deps.sh report).
"""
import argparse
import glob
import json
import os
import sys

try:
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
except ImportError:
    sys.exit("plot-report: python3-matplotlib is missing (tools/install-deps.sh report)")

COLOURS = {"COIN": "#6b4f1d", "BRICK": "#b5523b", "SILVER": "#8a9ba8", "GOLD": "#e5c100"}
HERE = os.path.dirname(os.path.abspath(__file__))


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        sys.exit(f"plot-report: cannot read {path}: {e}")


def minutes(samples):
    return [s["t"] / 60.0 for s in samples]


def milestone_times(report):
    """{"building 1 level 1": t, "island 2": t, "statue": t} of one report."""
    out = {}
    summary = report["summary"]
    for bid, b in summary["buildings"].items():
        for level, t in b["levels"].items():
            out[f"building {bid} level {level}"] = t
    for island, t in summary["islands"].items():
        if not isinstance(t, str):
            out[f"island {island}"] = t
    if not isinstance(summary["statue"], str):
        out["statue"] = summary["statue"]
    return out


def plot_currencies(reports, out):
    fig, axes = plt.subplots(2, 1, figsize=(11, 8), sharex=True)
    for i, r in enumerate(reports):
        t = minutes(r["timeline"])
        for c, colour in COLOURS.items():
            label = c if i == 0 else None
            axes[0].plot(t, [s["wallet"].get(c, 0) for s in r["timeline"]], color=colour, alpha=0.8, label=label)
            axes[1].plot(t, [s["backpack"].get(c, 0) for s in r["timeline"]], color=colour, alpha=0.8, label=label)
    axes[0].set_ylabel("wallet")
    axes[0].set_title(f"Currencies ({len(reports)} seed{'s' if len(reports) > 1 else ''})")
    axes[0].legend(loc="upper left")
    axes[1].set_ylabel("backpack")
    axes[1].set_xlabel("game minutes")
    for a in axes:
        a.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(out, dpi=100)
    plt.close(fig)


def plot_buildings(report, out):
    fig, ax = plt.subplots(figsize=(11, 6))
    t = minutes(report["timeline"])
    names = {bid: b["name"] for bid, b in report["summary"]["buildings"].items()}
    ids = sorted({bid for s in report["timeline"] for bid in s["buildings"]}, key=int)
    for bid in ids:
        levels = [s["buildings"].get(bid, float("nan")) for s in report["timeline"]]
        ax.step(t, levels, where="post", label=f"{bid} {names.get(bid, '')}")
    ax.step(t, [s["islandsOpen"] for s in report["timeline"]], where="post", color="black",
            linestyle="--", label="islands open")
    ax.set_xlabel("game minutes")
    ax.set_ylabel("level")
    ax.set_title(f"Building levels (seed {report['seed']})")
    ax.grid(alpha=0.3)
    ax.legend(loc="upper left", fontsize=8, ncol=2)
    fig.tight_layout()
    fig.savefig(out, dpi=100)
    plt.close(fig)


def plot_pacing(reports, targets, out):
    milestones = targets["milestones"]
    fig, ax = plt.subplots(figsize=(11, 0.6 * len(milestones) + 2))
    for row, m in enumerate(milestones):
        lo, hi = m["window"]
        ax.barh(row, (hi - lo) / 60.0, left=lo / 60.0, height=0.5, color="#9fd39f",
                label="target window" if row == 0 else None)
        times = [milestone_times(r).get(m["key"]) for r in reports]
        reached = [t / 60.0 for t in times if t is not None]
        ax.plot(reached, [row] * len(reached), "o", color="#1f4e9c", label="reached (a seed)" if row == 0 else None)
        missing = len(times) - len(reached)
        if missing:
            ax.annotate(f"{missing} not reached", (hi / 60.0, row), xytext=(6, -4), textcoords="offset points",
                        color="#b00000", fontsize=8)
    ax.set_yticks(range(len(milestones)))
    ax.set_yticklabels([m["name"] for m in milestones])
    ax.invert_yaxis()
    ax.set_xscale("log")
    ax.set_xlabel("game minutes (log)")
    ax.set_title(f"Pacing of {targets.get('region', 'the region')} against its targets")
    ax.grid(alpha=0.3, which="both", axis="x")
    ax.legend(loc="upper right")
    fig.tight_layout()
    fig.savefig(out, dpi=100)
    plt.close(fig)


def main():
    parser = argparse.ArgumentParser(description="Plots of an autoplay report folder")
    parser.add_argument("folder")
    parser.add_argument("--targets", default=os.path.join(HERE, "..", "data", "tables", "Region_1.pacing.json"))
    args = parser.parse_args()
    files = sorted(glob.glob(os.path.join(args.folder, "report-seed-*.json")))
    if not files:
        sys.exit(f"plot-report: no report-seed-*.json in {args.folder}")
    reports = [load(f) for f in files]
    for f, r in zip(files, reports):
        if not isinstance(r, dict) or "timeline" not in r or "summary" not in r:
            sys.exit(f"plot-report: {f} is not an autoplay report (no timeline or summary)")
    targets = load(args.targets)
    plot_currencies(reports, os.path.join(args.folder, "currencies.png"))
    plot_buildings(reports[0], os.path.join(args.folder, "buildings.png"))
    plot_pacing(reports, targets, os.path.join(args.folder, "pacing.png"))
    print(f"plot-report: currencies.png, buildings.png, pacing.png in {args.folder}")


if __name__ == "__main__":
    main()
