"""The Python client's side of the automation benchmark: a VersionMajor round
trip (p50, p99) and ten fields of 50,000 bench elements, per call (sampled)
and batched, against the headless server named by QUEL_HEADLESS_SERVER; then
a plan event with by-reference Cancel to a Python sink (p50, p99); then
the round trip, the walk of Plan.Tasks (ten fields, batched and per call) and
a risk run with and without a Python sink of its iteration events against
the real program named by QUEL_PROGRAM (started for automation,
offscreen, in temporary XDG folders), when given; QUEL_TASK_WALK_PLAN names
the plan to walk (default: the 5,000-task sample beside the program).
    PYTHONPATH=build/bin/Automation/python QUEL_HEADLESS_SERVER=build/bin/AutomationHeadlessServer \
        QUEL_PROGRAM=build/bin/VarendelRiskAnalysis python3 bench/automation/python_bench.py
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "automation", "python"))
import quellarion8  # noqa: E402
from automation_test_support import HeadlessServer  # noqa: E402

FIELDS = ["ID", "Description", "WBS", "Duration", "Priority", "TotalFloat", "PercentComplete", "Cost", "Critical",
          "Start"]


def version_round_trips(app, label):
    times = []
    for _ in range(2000):
        start = time.perf_counter()
        app.VersionMajor
        times.append((time.perf_counter() - start) * 1e6)
    times.sort()
    print(f"python VersionMajor ({label}) p50 {times[len(times) // 2]:.1f} us p99 {times[len(times) * 99 // 100]:.1f} us")


def plan_event_round_trips(client):
    """SaveAs of a new plan whose BeforeSave sink cancels: one call with one
    event and its by-reference Cancel back, per round."""
    plan = client.Application().Plans.Add()

    class Cancelling:
        def BeforeSave(self):
            return True

    quellarion8.advise(plan, Cancelling())
    times = []
    with tempfile.TemporaryDirectory(prefix="quel_bench_plan_") as folder:
        target = os.path.join(folder, "never.plan")
        for _ in range(500):
            start = time.perf_counter()
            try:
                plan.SaveAs(target)
            except quellarion8.AutomationError:
                pass
            times.append((time.perf_counter() - start) * 1e6)
    times.sort()
    print(f"python SaveAs cancelled by a BeforeSave sink p50 {times[len(times) // 2]:.1f} us "
          f"p99 {times[len(times) * 99 // 100]:.1f} us")
    plan.Close(False)


def real_program(program):
    with tempfile.TemporaryDirectory(prefix="quel_bench_program_") as base:
        runtime = os.path.join(base, "run")
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(base, "config"),
                   XDG_DATA_HOME=os.path.join(base, "data"), QT_QPA_PLATFORM="offscreen",
                   # A risk run with a sink of its iterations is on one thread: so is the
                   # run without, which it is measured against.
                   QUEL_RISK_THREADS="1")
        process = subprocess.Popen([program, "-Automation"], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            socket_path = os.path.join(runtime, "quellarion", "QUELLARION8.7.0012.socket")
            deadline = time.monotonic() + 30
            while not os.path.exists(socket_path) and time.monotonic() < deadline:
                time.sleep(0.05)
            app = quellarion8.Client(socket_path).Application()
            version_round_trips(app, "real program")
            task_walk(app, program)
            risk_iteration_round_trips(app, program)
            risk_result_reads(app, program)
        finally:
            process.kill()
            process.wait()


TASK_FIELDS = ["ID", "Description", "OriginalDuration", "RemainingDuration", "PercentComplete", "TotalFinishFloat",
               "FreeFinishFloat", "Critical", "Dates.Start", "Dates.Finish"]


def task_walk(app, program):
    """Ten fields of every task of Plan.Tasks, batched and per call (sampled),
    on the plan named by QUEL_TASK_WALK_PLAN or else the 5,000-task sample."""
    path = os.environ.get("QUEL_TASK_WALK_PLAN") or os.path.join(
        os.path.dirname(os.path.abspath(program)), "Samples", "Speed Trial 5000 Tasks.plan")
    with tempfile.TemporaryDirectory(prefix="quel_bench_walk_") as folder:
        copy = os.path.join(folder, os.path.basename(path))
        with open(path, "rb") as source, open(copy, "wb") as target:
            target.write(source.read())
        plan = app.Plans.OpenPlan(copy)
        tasks = plan.Tasks
        count = tasks.Count
        start = time.perf_counter()
        rows = tasks.read(TASK_FIELDS)
        batched = time.perf_counter() - start
        print(f"python Plan.Tasks batched read of {len(rows)} x {len(TASK_FIELDS)}: {batched * 1000:.0f} ms "
              f"({batched / count * 1e6:.1f} us a task)")
        sampled = min(1000, count)
        start = time.perf_counter()
        for position in range(1, sampled + 1):
            task = tasks(position)
            for field in TASK_FIELDS[:-2]:
                getattr(task, field)
            dates = task.Dates
            dates.Start
            dates.Finish
        per_call = (time.perf_counter() - start) / sampled
        print(f"python Plan.Tasks per-call read: {per_call * 1e6:.0f} us a task "
              f"({per_call * count * 1000:.0f} ms for the plan)")
        plan.Close(False)


def risk_iteration_round_trips(app, program, iterations=5000):
    """Seeded one-thread runs of the risk sample, without a sink (the faster
    of two after a first) and with a Python sink of AfterRiskIteration; the
    difference per event is the round trip of one iteration event."""
    path = os.path.join(os.path.dirname(os.path.abspath(program)), "Samples", "Building Plan with Risks.plan")
    with tempfile.TemporaryDirectory(prefix="quel_bench_risk_events_") as folder:
        copy = os.path.join(folder, os.path.basename(path))
        with open(path, "rb") as source, open(copy, "wb") as target:
            target.write(source.read())
        plan = app.Plans.OpenPlan(copy)
        analysis = plan.RiskAnalysis
        options = analysis.Options
        options.Iterations = iterations
        options.UseRandomNumberSeed = True
        options.RandomNumberSeed = 1

        def timed_run():
            start = time.perf_counter()
            analysis.Analyse()
            return time.perf_counter() - start

        timed_run()  # the first run also makes the results file and warms the plan
        plain = min(timed_run() for _ in range(2))

        class Counting:
            heard = 0

            def AfterRiskIteration(self, iteration):
                Counting.heard += 1

        quellarion8.advise(plan, Counting())
        heard = timed_run()
        events = Counting.heard
        print(f"python risk run of {iterations} iterations: {plain * 1000:.0f} ms without a sink, "
              f"{heard * 1000:.0f} ms with an AfterRiskIteration sink ({events} events, "
              f"{(heard - plain) / max(events, 1) * 1e6:.0f} us an event)")
        plan.Close(False)


def risk_result_reads(app, program, iterations=200):
    """RiskResult of every task of one iteration of the 5,000-task sample,
    each normal task given a duration risk, after a seeded run: the socket's
    cost against the in-process read quel_risk_results_bench measures."""
    enums = __import__("quellarion8.enums", fromlist=["enums"])
    path = os.path.join(os.path.dirname(os.path.abspath(program)), "Samples", "Speed Trial 5000 Tasks.plan")
    with tempfile.TemporaryDirectory(prefix="quel_bench_risk_results_") as folder:
        copy = os.path.join(folder, os.path.basename(path))
        with open(path, "rb") as source, open(copy, "wb") as target:
            target.write(source.read())
        plan = app.Plans.OpenPlan(copy)
        ids = [task.ID for task in plan.Tasks]
        for task in plan.Tasks:
            try:
                task.RiskRemainingDuration(-1)
            except quellarion8.AutomationError:
                pass  # summaries and milestones take no duration risk
        analysis = plan.RiskAnalysis
        options = analysis.Options
        options.Iterations = iterations
        options.UseRandomNumberSeed = True
        options.RandomNumberSeed = 1
        analysis.Analyse()
        analysis.RiskResult(1, enums.errtFinish, ids[0])
        start = time.perf_counter()
        for task_id in ids:
            analysis.RiskResult(7, enums.errtFinish, task_id)
        per_call = (time.perf_counter() - start) / len(ids)
        print(f"python RiskResult of every task of one iteration over the socket: {per_call * 1e6:.0f} us a call "
              f"({len(ids)} tasks)")
        plan.Close(False)


def main():
    server = HeadlessServer()
    try:
        client = quellarion8.Client(server.socket)
        app = client.Application()
        version_round_trips(app, "headless server")
        plan_event_round_trips(client)
        items = client.create_object("Quellarion8.HeadlessControl").Items(50000)
        start = time.perf_counter()
        rows = items.read(FIELDS)
        batched = time.perf_counter() - start
        print(f"python batched read of {len(rows)} x {len(FIELDS)}: {batched * 1000:.0f} ms")
        sampled = 1000
        start = time.perf_counter()
        for index, element in enumerate(items):
            for field in FIELDS:
                getattr(element, field)
            if index + 1 == sampled:
                break
        per_call = (time.perf_counter() - start) * 50000 / sampled
        print(f"python per-call read (scaled from {sampled}): {per_call * 1000:.0f} ms")
    finally:
        server.stop()
    program = os.environ.get("QUEL_PROGRAM", "")
    if os.access(program, os.X_OK):
        real_program(program)


if __name__ == "__main__":
    main()
