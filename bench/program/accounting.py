"""Where a subject's processes, CPU time and memory are read from.

Each run of a subject gets a control group of its own: every process it
starts, reparented or not, is in it, the CPU time of those that already
ended stays counted, and it is empty only once every thread of every
process has ended. Where no control group can be made (not root, no cgroup
v2), the process tree by parent pid stands in, and says so.
"""

import os
import select
import time


def _mounts():
    """Mount point of each cgroup hierarchy: "2" for v2, else the v1
    controller's name."""
    found = {}
    with open("/proc/self/mountinfo") as f:
        for line in f:
            left, right = line.split(" - ", 1)
            kind, _, options = right.split()[:3]
            point = left.split()[4]
            if kind == "cgroup2":
                found.setdefault("2", point)
            elif kind == "cgroup":
                for option in options.split(","):
                    found.setdefault(option, point)
    return found


def _own_groups():
    """This process's group in each hierarchy, keyed like _mounts."""
    groups = {}
    with open("/proc/self/cgroup") as f:
        for line in f:
            number, controllers, path = line.rstrip("\n").split(":", 2)
            if number == "0":
                groups["2"] = path
            for controller in controllers.split(","):
                groups[controller] = path
    return groups


def _read(path):
    with open(path) as f:
        return f.read()


def _keyed(path):
    return {k: int(v) for k, v in
            (line.split() for line in _read(path).splitlines())}


def smaps_kib(pids):
    """RSS, PSS and USS (private pages) summed over `pids`, in KiB."""
    total = {"rss": 0, "pss": 0, "uss": 0}
    fields = {"Rss:": "rss", "Pss:": "pss", "Private_Clean:": "uss",
              "Private_Dirty:": "uss"}
    for pid in pids:
        try:
            with open("/proc/%d/smaps_rollup" % pid) as f:
                for line in f:
                    name, value = line.split()[:2]
                    if name in fields:
                        total[fields[name]] += int(value)
        except (OSError, ValueError):
            pass
    return total


class CgroupRun:
    """One run's groups: the v2 group, and a v1 memory group where memory is
    a v1 controller (hybrid hierarchies)."""

    def __init__(self, group, memory_v1):
        self.group, self.memory_v1 = group, memory_v1
        for path in (group, memory_v1):
            if path:
                os.mkdir(path)

    def started(self, pid):
        pass

    def join(self):
        """Moves the calling process in; for a child between fork and exec."""
        for path in (self.group, self.memory_v1):
            if path:
                with open(os.path.join(path, "cgroup.procs"), "w") as f:
                    f.write("0")

    def pids(self):
        text = _read(os.path.join(self.group, "cgroup.procs"))
        return [int(p) for p in text.split()]

    def cpu_ms(self):
        return _keyed(os.path.join(self.group, "cpu.stat"))["usage_usec"] / 1e3

    def memory_mib(self):
        """The group's charged memory and its anonymous part, or None."""
        mib = 1024.0 * 1024.0
        if os.path.exists(os.path.join(self.group, "memory.current")):
            stat = _keyed(os.path.join(self.group, "memory.stat"))
            current = int(_read(os.path.join(self.group, "memory.current")))
            return {"cgroup_mib": current / mib,
                    "cgroup_anon_mib": stat["anon"] / mib}
        if self.memory_v1:
            stat = _keyed(os.path.join(self.memory_v1, "memory.stat"))
            usage = int(_read(os.path.join(self.memory_v1,
                                           "memory.usage_in_bytes")))
            return {"cgroup_mib": usage / mib, "cgroup_anon_mib":
                    stat["rss"] / mib}
        return None

    def wait_empty(self, seconds):
        """True once no thread of the group is left, polled every ms."""
        events = os.path.join(self.group, "cgroup.events")
        deadline = time.monotonic() + seconds
        while True:
            if "populated 0" in _read(events):
                return True
            if time.monotonic() > deadline:
                return False
            time.sleep(0.001)

    def kill(self):
        try:
            with open(os.path.join(self.group, "cgroup.kill"), "w") as f:
                f.write("1")
        except OSError:
            kill_pids(self.pids())
        self.wait_empty(5)

    def remove(self):
        remove_groups(self.group, self.memory_v1)


def remove_groups(*paths):
    """Removes each group that is set and empty; one still in use stays."""
    for path in paths:
        if path:
            try:
                os.rmdir(path)
            except OSError:
                pass


class Cgroups:
    def __init__(self, base, memory_base):
        self.base, self.memory_base = base, memory_base
        self.count = 0
        self.method = ("cgroup v2 per run" +
                       (", v1 memory group beside it" if memory_base else ""))

    def new_run(self, name):
        self.count += 1
        leaf = "%s-%d" % (name, self.count)
        return CgroupRun(os.path.join(self.base, leaf),
                         self.memory_base and
                         os.path.join(self.memory_base, leaf))

    def close(self):
        remove_groups(self.base, self.memory_base)


def open_cgroups():
    """(Cgroups, None), or (None, why not)."""
    try:
        mounts, own = _mounts(), _own_groups()
    except OSError as e:
        return None, "cannot read the cgroup mounts: %s" % e
    if "2" not in mounts or "2" not in own:
        return None, "no cgroup v2 hierarchy"
    name = "pellavine-bench-%d" % os.getpid()
    base = os.path.join(mounts["2"], own["2"].lstrip("/"), name)
    memory_base = None
    try:
        os.mkdir(base)
    except OSError as e:
        return None, "cannot make a cgroup (%s)" % e.strerror
    if not os.path.exists(os.path.join(base, "memory.current")) and \
            "memory" in mounts and "memory" in own:
        candidate = os.path.join(mounts["memory"],
                                 own["memory"].lstrip("/"), name)
        try:
            os.mkdir(candidate)
            memory_base = candidate
        except OSError:
            pass
    return Cgroups(base, memory_base), None


def kill_pids(pids):
    for pid in pids:
        try:
            os.kill(pid, 9)
        except ProcessLookupError:
            pass


def process_tree(pid):
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            stat = _read("/proc/%s/stat" % entry)
        except OSError:
            continue
        # The name may hold spaces and parentheses: fields follow the last ')'.
        fields = stat[stat.rfind(")") + 2:].split()
        parents.setdefault(int(fields[1]), []).append(int(entry))
    tree, todo = [], [pid]
    while todo:
        p = todo.pop()
        tree.append(p)
        todo.extend(parents.get(p, []))
    return tree


class TreeRun:
    """Without a control group: the processes that descend from the subject
    by parent pid (a reparented helper is missed), the CPU time of those
    alive, and the end of each known process through a process descriptor."""

    join = None

    def __init__(self):
        self.root = None
        self.known = set()

    def started(self, pid):
        self.root = pid

    def pids(self):
        tree = process_tree(self.root)
        self.known.update(tree)
        return tree

    def cpu_ms(self):
        ticks = 0
        for pid in self.pids():
            try:
                stat = _read("/proc/%d/stat" % pid)
            except OSError:
                continue
            fields = stat[stat.rfind(")") + 2:].split()
            ticks += int(fields[11]) + int(fields[12])  # utime, stime
        return ticks * 1000.0 / os.sysconf("SC_CLK_TCK")

    def memory_mib(self):
        return None

    def wait_empty(self, seconds):
        """A process descriptor polls readable once every thread of the
        process has ended."""
        self.pids()
        descriptors = []
        for pid in self.known:
            try:
                descriptors.append(os.pidfd_open(pid))
            except OSError:
                pass  # already gone
        try:
            deadline = time.monotonic() + seconds
            pending = list(descriptors)
            while pending:
                left = deadline - time.monotonic()
                if left <= 0:
                    return False
                ready, _, _ = select.select(pending, [], [], left)
                pending = [d for d in pending if d not in ready]
            return True
        finally:
            for d in descriptors:
                os.close(d)

    def kill(self):
        kill_pids(self.pids())

    def remove(self):
        pass
