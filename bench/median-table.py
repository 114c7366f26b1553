"""median-table: one readable table of the medians in a Google Benchmark JSON file.

Usage: median-table.py [--strict] bench.json

One row per course (a triangle count, or "bundled"), one column per benchmark, in
milliseconds, and the indexed stroke's time over the full scan's, with its inverse, the
speed-up; a benchmark that
reported an error gets one line under the table. Exits 1 when the file holds no medians, and
with --strict also when a benchmark reported an error.
"""
import json
import sys

COLUMNS = ["BM_LoadLevel", "BM_BuildCourse", "BM_StepFullScan", "BM_StepIndexed", "BM_DrawFrame"]
SCALE = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def main(path, strict):
    with open(path) as source:
        report = json.load(source)
    medians = {}
    errors = []
    for entry in report.get("benchmarks", []):
        name = entry.get("run_name", entry["name"])
        if entry.get("error_occurred"):
            # Each repetition reports the same error; one line is enough.
            error = f"{name}: {entry.get('error_message', 'error')}"
            if error not in errors:
                errors.append(error)
            continue
        if entry.get("aggregate_name", "median") != "median":
            continue
        # "BM_StepFullScan/1000000/iterations:1": the family, then the course.
        family, course = name.split("/")[:2]
        medians.setdefault(course, {})[family] = entry["real_time"] * SCALE[entry["time_unit"]]
    if not medians:
        print(f"median-table: {path}: no medians", file=sys.stderr)
        return 1

    def order(course):
        return (0, 0) if course == "bundled" else (1, int(course))

    header = ["course"] + [c.removeprefix("BM_") + " ms" for c in COLUMNS]
    header += ["indexed ÷ full", "speed-up"]
    rows = []
    for course in sorted(medians, key=order):
        row = medians[course]
        cells = [course]
        for column in COLUMNS:
            cells.append(f"{row[column]:.4g}" if column in row else "-")
        full, indexed = row.get("BM_StepFullScan"), row.get("BM_StepIndexed")
        cells.append(f"{indexed / full:.3g}" if full and indexed else "-")
        cells.append(f"{full / indexed:.4g}×" if full and indexed else "-")
        rows.append(cells)
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    for cells in [header] + rows:
        print("  ".join(cell.rjust(width) for cell, width in zip(cells, widths)))
    for error in errors:
        print(f"error: {error}")
    return 1 if errors and strict else 0


if __name__ == "__main__":
    arguments = sys.argv[1:]
    strict = arguments[:1] == ["--strict"]
    if strict:
        arguments = arguments[1:]
    if len(arguments) != 1:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(arguments[0], strict))
