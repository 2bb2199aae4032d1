#!/usr/bin/python3
"""Plots the built-in simulation against JSBSim, one PNG per manoeuvre.

Reads the CSV files the JSBSim comparison test leaves in its build folder
(build/sim/tests/jsbsim-comparison/<manoeuvre>.csv) and writes docs/jsbsim/<manoeuvre>.png.

    scripts/plot-jsbsim-comparison.py [comparison folder] [output folder]
"""
import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MANOEUVRES = ["takeoff", "climb", "cruise", "turn", "engine-cut-feathered", "engine-cut-windmilling", "stall"]
# Panels: title, then the quantities drawn on it (both engines where there are two).
PANELS = [
    ("true airspeed, kt", ["true_airspeed_kt"]),
    ("altitude change, ft", ["altitude_ft"]),
    ("pitch and bank, deg", ["pitch_deg", "bank_deg"]),
    ("heading, deg", ["heading_deg"]),
    ("engine speed, rpm", ["rpm_left", "rpm_right"]),
    ("manifold pressure, inHg", ["manifold_inhg_left", "manifold_inhg_right"]),
    ("fuel flow, US gal/h", ["fuel_flow_gph_left", "fuel_flow_gph_right"]),
]


def read(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    return {key: [float(r[key]) for r in rows] for key in rows[0]}


def plot(name, data, out):
    fig, axes = plt.subplots(4, 2, figsize=(11, 12), sharex=True)
    t = data["time"]
    for ax, (title, quantities) in zip(axes.flat, PANELS):
        for i, q in enumerate(quantities):
            for side, style in (("jsbsim", "-"), ("builtin", "--")):
                values = data[f"{side}_{q}"]
                if q == "altitude_ft":
                    values = [v - values[0] for v in values]
                which = (q.split("_")[-1] if q.endswith(("left", "right")) else q.split("_")[0]) if len(quantities) > 1 else ""
                label = f"{'JSBSim' if side == 'jsbsim' else 'built-in'} {which}"
                # JSBSim's engines report nothing before their first step.
                if side == "jsbsim" and q.startswith(("rpm", "manifold", "fuel")):
                    values = [None if tt < 0.05 else v for tt, v in zip(t, values)]
                ax.plot(t, values, style, color=f"C{2 * i + (side == 'builtin')}", label=label.strip())
        low, high = ax.get_ylim()
        if high - low < 2:  # a steady value: no magnified noise
            middle = (low + high) / 2
            ax.set_ylim(middle - 1, middle + 1)
        ax.set_title(title, fontsize=10)
        ax.grid(True, alpha=0.3)
        ax.legend(fontsize=7)
    axes.flat[-1].axis("off")
    for ax in axes[-1]:
        ax.set_xlabel("time, s")
    axes[-2][1].set_xlabel("time, s")
    fig.suptitle(f"{name}: JSBSim (solid) and the built-in simulation (dashed), the same aircraft folder and controls")
    fig.tight_layout(rect=(0, 0, 1, 0.97))
    fig.savefig(out, dpi=72)
    plt.close(fig)


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/sim/tests/jsbsim-comparison")
    target = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs/jsbsim")
    os.makedirs(target, exist_ok=True)
    missing = [m for m in MANOEUVRES if not os.path.exists(os.path.join(source, m + ".csv"))]
    if missing:
        sys.exit(f"{source}: no comparison for {', '.join(missing)}: run the sim_jsbsim_tests test first")
    for m in MANOEUVRES:
        plot(m, read(os.path.join(source, m + ".csv")), os.path.join(target, m + ".png"))
        print(os.path.join(target, m + ".png"))


if __name__ == "__main__":
    main()
