"""Drive the program from Python scripts (standard library only).

    import quellarion8
    app = quellarion8.Application()
    print(app.VersionMajor, app.VersionMinor, app.VersionBuild)

Objects of the program appear as proxies: properties are attributes
(assigning an object is a putref), parameterised properties index
(`obj.Text[3]`), methods are called, collections index by position or key
(`coll[1]`, `coll("A1")`), iterate in batches and read many properties of
every element in one round trip (`coll.read(["ID", "Dates.Start"])`).
`Variant(VT_I2, 2)` and `ByRef(value)` give exact argument types. A failed
call raises `AutomationError`. `advise(obj, handler)` connects an event
handler (its methods are named after the events; a True result cancels),
and `pump(timeout)` delivers events while the script waits.

The protocol is described in PROTOCOL.md beside the program's sources
(platform/automation/ipc/PROTOCOL.md).
"""
import datetime
import glob
import os
import socket
import struct
import subprocess
import tempfile
import threading
import time
import weakref

from .enums import *  # noqa: F401,F403  (the type library's enumerations)

VT_EMPTY, VT_NULL, VT_I2, VT_I4, VT_R4, VT_R8, VT_CY, VT_DATE, VT_BSTR, VT_DISPATCH, VT_ERROR, VT_BOOL, VT_VARIANT = range(13)
VT_UNKNOWN = 13
VT_ARRAY = 0x2000
VT_BYREF = 0x4000

S_OK = 0
S_FALSE = 1
DISP_E_PARAMNOTFOUND = -2147352572
DISP_E_MEMBERNOTFOUND = -2147352573
DISP_E_UNKNOWNNAME = -2147352570
REGDB_E_CLASSNOTREG = -2147221164
CO_E_SERVER_EXEC_FAILURE = -2146959355
RPC_E_DISCONNECTED = -2147417848

_MAGIC = b"QAUT"
_VERSION = 1
_HELLO, _CREATE, _NAMES, _TYPEINFO, _INVOKE, _REPLY, _RELEASE, _ADVISE, _UNADVISE, _ENUMNEXT, _READ, _EVENT, _EVENTREPLY = range(1, 14)
_METHOD, _GET, _PUT, _PUTREF = 1, 2, 4, 8
_START_PATIENCE = 30.0
_ENUM_BATCH = 256
_OLE_EPOCH = datetime.datetime(1899, 12, 30)


class AutomationError(Exception):
    """A failed call: the result code, the object's error number (the code
    less 0x80040000 for the objects' own errors, else 0), the description and
    the source (a ProgID, often empty)."""

    def __init__(self, hresult, number=None, description="", source=""):
        self.hresult = hresult & 0xFFFFFFFF
        if number is None:
            number = self.hresult - 0x80040000 if 0x80040000 <= self.hresult <= 0x8004FFFF else 0
        self.number = number
        self.description = description
        self.source = source
        super().__init__(f"0x{self.hresult:08X} {description}".strip())


class Variant:
    """A value with an exact type, e.g. Variant(VT_I2, 2)."""

    def __init__(self, vt, value):
        self.vt = vt
        self.value = value


class ByRef:
    """An argument the member may change; `value` holds the new value after the call."""

    def __init__(self, value, vt=None):
        self.value = value
        self.vt = vt


# --- wire forms --------------------------------------------------------------

def _to_ole_date(value):
    if isinstance(value, datetime.datetime):
        delta = value - _OLE_EPOCH
    else:
        delta = datetime.datetime(value.year, value.month, value.day) - _OLE_EPOCH
    return delta.days + delta.seconds / 86400.0 + delta.microseconds / 86400e6


def _from_ole_date(days):
    return _OLE_EPOCH + datetime.timedelta(days=days)


class _Writer:
    def __init__(self, client):
        self.client = client
        self.parts = []

    def u8(self, v): self.parts.append(struct.pack("<B", v))
    def u16(self, v): self.parts.append(struct.pack("<H", v & 0xFFFF))
    def u32(self, v): self.parts.append(struct.pack("<I", v & 0xFFFFFFFF))
    def i32(self, v): self.parts.append(struct.pack("<i", v))
    def u64(self, v): self.parts.append(struct.pack("<Q", v))
    def i64(self, v): self.parts.append(struct.pack("<q", v))
    def f64(self, v): self.parts.append(struct.pack("<d", v))

    def text(self, s):
        b = s.encode("utf-8")
        self.u32(len(b))
        self.parts.append(b)

    def value(self, v, byref=False):
        flag = VT_BYREF if byref else 0
        if isinstance(v, ByRef):
            return self.value(Variant(v.vt, v.value) if v.vt is not None else v.value, True)
        if isinstance(v, Variant):
            return self._typed(v.vt, v.value, flag)
        if v is None:
            return self._typed(VT_EMPTY, None, flag)
        if isinstance(v, bool):
            return self._typed(VT_BOOL, v, flag)
        if isinstance(v, int):
            return self._typed(VT_I4 if -2**31 <= v < 2**31 else VT_R8, v, flag)
        if isinstance(v, float):
            return self._typed(VT_R8, v, flag)
        if isinstance(v, str):
            return self._typed(VT_BSTR, v, flag)
        if isinstance(v, (datetime.datetime, datetime.date)):
            return self._typed(VT_DATE, _to_ole_date(v), flag)
        if isinstance(v, Dispatch):
            return self._typed(VT_DISPATCH, v, flag)
        if isinstance(v, (list, tuple)):
            self.u16(VT_ARRAY | VT_VARIANT | flag)
            self.u16(VT_VARIANT)
            self.u8(1)
            self.u32(len(v))
            self.i32(0)
            self.u32(len(v))
            for element in v:
                self.value(element)
            return None
        raise TypeError(f"no automation type for {type(v).__name__}")

    def _typed(self, vt, v, flag):
        self.u16(vt | flag)
        if vt in (VT_EMPTY, VT_NULL):
            pass
        elif vt == VT_I2:
            self.u16(int(v))
        elif vt == VT_BOOL:
            self.u16(0xFFFF if v else 0)
        elif vt in (VT_I4, VT_ERROR):
            self.i32(int(v))
        elif vt == VT_CY:
            self.i64(int(round(v * 10000)))
        elif vt in (VT_R4, VT_R8):
            self.f64(float(v))
        elif vt == VT_DATE:
            self.f64(v if isinstance(v, (int, float)) else _to_ole_date(v))
        elif vt == VT_BSTR:
            self.text(str(v))
        elif vt == VT_DISPATCH:
            self.u64(v._handle if isinstance(v, Dispatch) and v._client is self.client else 0)
        else:
            raise TypeError(f"cannot send variant type {vt}")

    def frame(self, kind):
        body = b"".join(self.parts)
        return struct.pack("<IB", len(body) + 1, kind) + body


class _Reader:
    def __init__(self, client, data):
        self.client = client
        self.data = data
        self.pos = 0

    def _take(self, fmt):
        size = struct.calcsize(fmt)
        if self.pos + size > len(self.data):
            raise AutomationError(RPC_E_DISCONNECTED, description="damaged message")
        value = struct.unpack_from(fmt, self.data, self.pos)[0]
        self.pos += size
        return value

    def u8(self): return self._take("<B")
    def u16(self): return self._take("<H")
    def u32(self): return self._take("<I")
    def i32(self): return self._take("<i")
    def u64(self): return self._take("<Q")
    def i64(self): return self._take("<q")
    def f64(self): return self._take("<d")

    def text(self):
        size = self.u32()
        b = self.data[self.pos:self.pos + size]
        self.pos += size
        return b.decode("utf-8")

    def value(self):
        """(python value, by-reference flag)."""
        vt = self.u16()
        byref = bool(vt & VT_BYREF)
        vt &= ~VT_BYREF
        if vt & VT_ARRAY:
            self.u16()
            dims = self.u8()
            for _ in range(dims):
                self.u32()
                self.i32()
            count = self.u32()
            return [self.value()[0] for _ in range(count)], byref
        base = vt & 0xFFF
        if base in (VT_EMPTY, VT_NULL):
            return None, byref
        if base == VT_I2:
            return struct.unpack("<h", struct.pack("<H", self.u16()))[0], byref
        if base == VT_BOOL:
            return self.u16() != 0, byref
        if base == VT_I4:
            return self.i32(), byref
        if base == VT_ERROR:
            code = self.i32()
            return AutomationError(code), byref
        if base == VT_CY:
            return self.i64() / 10000.0, byref
        if base in (VT_R4, VT_R8):
            return self.f64(), byref
        if base == VT_DATE:
            return _from_ole_date(self.f64()), byref
        if base == VT_BSTR:
            return self.text(), byref
        if base in (VT_DISPATCH, VT_UNKNOWN):
            handle = self.u64()
            return (self.client._object(handle) if handle else None), byref
        raise AutomationError(RPC_E_DISCONNECTED, description=f"unknown variant type {vt}")


# --- the connection ----------------------------------------------------------

class _Member:
    __slots__ = ("dispid", "name", "kinds", "params")

    def __init__(self, dispid, name):
        self.dispid = dispid
        self.name = name
        self.kinds = {}

    def required(self, kind):
        return sum(1 for p in self.kinds.get(kind, []) if not p[1])


def _parse_type_info(text):
    interfaces = []
    for line in text.splitlines():
        fields = line.split("\t")
        if fields[0] == "interface":
            interfaces.append({"name": fields[1], "iid": fields[2], "members": {}, "by_id": {}})
        elif fields[0] == "member":
            members = interfaces[-1]["members"]
            dispid, name, kind = int(fields[1]), fields[2], int(fields[3])
            member = members.setdefault(name.lower(), _Member(dispid, name))
            member.kinds[kind] = []
            interfaces[-1]["by_id"][dispid] = member
            current = member.kinds[kind]
        elif fields[0] == "param":
            current.append((fields[1], fields[3] == "1", fields[4] == "1"))
    return interfaces


class Client:
    """One connection to the program (or another automation server)."""

    def __init__(self, path):
        self._sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._sock.connect(path)
        self._input = b""
        self._call = 0
        self._sink = 0
        self._depth = 0
        self._lock = threading.RLock()
        self._proxies = weakref.WeakValueDictionary()
        self._received = {}
        self._pending = []
        self._sinks = {}
        self._type_cache = {}
        self._handler_error = None
        w = _Writer(self)
        w.u32(_VERSION)
        w.u32(os.getpid())
        self._sock.sendall(_MAGIC + w.frame(_HELLO))
        kind, payload = self._next_frame(None)
        if kind != _HELLO:
            raise AutomationError(RPC_E_DISCONNECTED, description="the server did not greet")
        r = _Reader(self, payload)
        r.u32()
        self.server_process = r.u32()

    # frames
    def _next_frame(self, timeout):
        while True:
            if len(self._input) >= 5:
                length = struct.unpack_from("<I", self._input)[0]
                if len(self._input) >= 4 + length:
                    kind = self._input[4]
                    payload = self._input[5:4 + length]
                    self._input = self._input[4 + length:]
                    return kind, payload
            self._sock.settimeout(timeout)
            try:
                chunk = self._sock.recv(1 << 20)
            except socket.timeout:
                return None, None
            finally:
                self._sock.settimeout(None)
            if not chunk:
                self.close()
                raise AutomationError(RPC_E_DISCONNECTED, description="the server closed the connection")
            self._input += chunk

    def _send(self, data):
        if self._sock is None:
            raise AutomationError(RPC_E_DISCONNECTED, description="not connected")
        self._sock.sendall(data)

    def _request(self, kind, write):
        with self._lock:
            self._flush_releases()
            self._call += 1
            call = self._call
            w = _Writer(self)
            w.u32(call)
            write(w)
            self._send(w.frame(kind))
            self._depth += 1
            try:
                while True:
                    k, payload = self._next_frame(None)
                    if k == _EVENT:
                        self._serve_event(payload)
                    elif k == _REPLY and struct.unpack_from("<I", payload)[0] == call:
                        break
            finally:
                self._depth -= 1
                if self._depth == 0:
                    self._flush_releases()
            try:
                reply = self._parse_reply(payload)
            finally:
                self._raise_handler_error()
            return reply

    def _raise_handler_error(self):
        # An event handler's error reaches the script once the call (or the
        # pump) it arrived in is over, so both ends stay in step.
        if self._depth == 0 and self._handler_error is not None:
            error, self._handler_error = self._handler_error, None
            raise error

    def _parse_reply(self, payload):
        r = _Reader(self, payload)
        r.u32()
        hr = r.i32()
        value = r.value()[0]
        outputs = {}
        for _ in range(r.u32()):
            index = r.u32()
            outputs[index] = r.value()[0]
        error = None
        if r.u8():
            iid, source, description = r.text(), r.text(), r.text()
            error = (iid, source, description)
        r.i32()
        if hr < 0:
            if error:
                raise AutomationError(hr, description=error[2], source=error[1])
            raise AutomationError(hr)
        return value, outputs, hr

    # handles
    def _object(self, handle):
        self._received[handle] = self._received.get(handle, 0) + 1
        proxy = self._proxies.get(handle)
        if proxy is None:
            proxy = Dispatch(self, handle)
            self._proxies[handle] = proxy
        return proxy

    def _release(self, handle):
        count = self._received.pop(handle, 0)
        if count and self._sock is not None:
            self._pending.append((handle, count))
            if self._depth == 0 and self._lock.acquire(blocking=False):
                try:
                    self._flush_releases()
                finally:
                    self._lock.release()

    def _flush_releases(self):
        if not self._pending or self._sock is None:
            return
        w = _Writer(self)
        w.u32(len(self._pending))
        for handle, count in self._pending:
            w.u64(handle)
            w.u32(count)
        self._pending = []
        try:
            self._send(w.frame(_RELEASE))
        except OSError:
            pass

    # events
    def _serve_event(self, payload):
        r = _Reader(self, payload)
        event, sink, dispid, count = r.u32(), r.u32(), r.i32(), r.u32()
        args = [r.value() for _ in range(count)]
        handler = self._sinks.get(sink)
        outputs = {}
        if handler is not None:
            obj, target, names = handler
            method = getattr(target, names.get(dispid, ""), None)
            if method is not None:
                plain = [a for a, _ in args if True]
                byref_positions = [i for i, (_, ref) in enumerate(args) if ref]
                inputs = [a for i, (a, ref) in enumerate(args) if not ref]
                self._depth += 1
                try:
                    result = method(*inputs)
                except Exception as error:  # noqa: BLE001 - handed to the script after the reply
                    # The program waits for this event's reply: answer it
                    # (arguments unchanged) before the script hears the error.
                    result = None
                    if self._handler_error is None:
                        self._handler_error = error
                finally:
                    self._depth -= 1
                for i in byref_positions:
                    outputs[i] = True if result else plain[i]
        w = _Writer(self)
        w.u32(event)
        byref_all = [i for i, (_, ref) in enumerate(args) if ref]
        w.u32(len(byref_all))
        for i in byref_all:
            w.u32(i)
            w.value(outputs.get(i, args[i][0]))
        self._send(w.frame(_EVENTREPLY))

    def pump(self, timeout=0.0):
        """Delivers the events that arrive within `timeout` seconds."""
        with self._lock:
            self._flush_releases()
            deadline = time.monotonic() + timeout
            while self._sock is not None:
                left = deadline - time.monotonic()
                kind, payload = self._next_frame(max(left, 0.0) if left > 0 else 0.0001)
                if kind is None:
                    if left <= 0:
                        return
                    continue
                if kind == _EVENT:
                    self._serve_event(payload)
                    self._raise_handler_error()

    def close(self):
        if self._sock is not None:
            try:
                self._sock.close()
            finally:
                self._sock = None

    def create_object(self, prog_id):
        value, _, _ = self._request(_CREATE, lambda w: w.text(prog_id))
        return value

    def Application(self):
        return self.create_object("Quellarion8.Application")


class Dispatch:
    """A proxy of one of the server's objects."""

    def __init__(self, client, handle):
        object.__setattr__(self, "_client", client)
        object.__setattr__(self, "_handle", handle)
        object.__setattr__(self, "_info", None)

    def __del__(self):
        try:
            self._client._release(self._handle)
        except Exception:
            pass

    def _type_info(self):
        info = self._info
        if info is None:
            # The handle's top 16 bits number its interface on the connection
            # (0: none), so each interface's description is read once.
            number = self._handle >> 48
            info = self._client._type_cache.get(number) if number else None
            if info is None:
                value, _, _ = self._client._request(_TYPEINFO, lambda w: w.u64(self._handle))
                info = _parse_type_info(value)
                if number:
                    self._client._type_cache[number] = info
            object.__setattr__(self, "_info", info)
        return info

    def _member(self, name):
        member = self._type_info()[0]["members"].get(name.lower())
        if member is None:
            raise AttributeError(name)
        return member

    def _invoke(self, dispid, kind, args, named=None):
        named = named or {}

        def write(w):
            w.u64(self._handle)
            w.i32(dispid)
            w.u8(kind)
            w.u32(len(args))
            for a in args:
                w.value(a)
            w.u32(len(named))
            for key, value in named.items():
                w.text(key)
                w.value(value)

        value, outputs, _ = self._client._request(_INVOKE, write)
        for index, new in outputs.items():
            if index < len(args) and isinstance(args[index], ByRef):
                args[index].value = new
        return value

    def __getattr__(self, name):
        if name.startswith("__"):
            raise AttributeError(name)
        member = self._member(name)
        if _GET in member.kinds and not member.kinds[_GET]:
            return self._invoke(member.dispid, _GET, [])
        if _GET in member.kinds:
            return _IndexedProperty(self, member)
        return lambda *args, **named: self._invoke(member.dispid, _METHOD, list(args), named)

    def __setattr__(self, name, value):
        member = self._member(name)
        kind = _PUTREF if (isinstance(value, Dispatch) and _PUTREF in member.kinds) or _PUT not in member.kinds else _PUT
        self._invoke(member.dispid, kind, [value])

    def __getitem__(self, key):
        return self._invoke(0, _GET, list(key) if isinstance(key, tuple) else [key])

    def __call__(self, *args):
        return self._invoke(0, _GET, list(args))

    def __len__(self):
        return self._invoke(self._member("Count").dispid, _GET, [])

    def __iter__(self):
        walker = self._invoke(-4, _GET, [])
        while True:
            batch, _, hr = walker._client._request(_ENUMNEXT, lambda w: (w.u64(walker._handle), w.u32(_ENUM_BATCH)))
            yield from batch or []
            if hr != S_OK or not batch:
                return

    def read(self, paths):
        """Every element's values of the property paths ("ID", "Dates.Start"),
        one list per element, in one round trip; a failed get gives its
        AutomationError in its cell."""
        paths = list(paths)

        def write(w):
            w.u64(self._handle)
            w.u32(len(paths))
            for p in paths:
                w.text(p)

        value, _, _ = self._client._request(_READ, write)
        return value

    def __repr__(self):
        name = self._info[0]["name"] if self._info else "object"
        return f"<quellarion8 {name} {self._handle}>"


class _IndexedProperty:
    def __init__(self, obj, member):
        self._obj = obj
        self._member = member

    def __getitem__(self, key):
        args = list(key) if isinstance(key, tuple) else [key]
        return self._obj._invoke(self._member.dispid, _GET, args)

    def __call__(self, *args):
        return self._obj._invoke(self._member.dispid, _GET, list(args))

    def __setitem__(self, key, value):
        args = (list(key) if isinstance(key, tuple) else [key]) + [value]
        self._obj._invoke(self._member.dispid, _PUT, args)


# --- finding and starting the program ----------------------------------------

def _registrations():
    data_home = os.environ.get("XDG_DATA_HOME") or os.path.join(os.path.expanduser("~"), ".local", "share")
    return sorted(glob.glob(os.path.join(data_home, "quellarion", "Automation", "*.registration")))


def _find_local_server(prog_id):
    """(endpoint, executable, arguments) of the ProgID's local server, or None."""
    classes, progids = {}, []
    for path in _registrations():
        try:
            with open(path, encoding="utf-8") as f:
                lines = f.read().splitlines()
        except OSError:
            continue
        for line in lines:
            fields = line.split("\t")
            if fields[0] == "progid" and len(fields) in (3, 4):
                progids.append((fields[1].lower(), fields[2].upper(), fields[3] if len(fields) == 4 else ""))
            elif fields[0] == "local" and len(fields) >= 4:
                classes[fields[1].upper()] = (fields[3], fields[2], fields[4:])
    name = prog_id.lower()
    for _ in range(4):
        match = [p for p in progids if p[0] == name]
        if not match:
            return None
        _, clsid, current = match[-1]
        if not current or current.lower() == name:
            return classes.get(clsid)
        name = current.lower()
    return None


_PROGRAM_NAME = "VarendelRiskAnalysis"
_ENDPOINT_NAME = "QUELLARION8.7.0012.socket"


def _program_beside_package():
    """(endpoint, executable, arguments) of the program whose folder holds
    this package (<program folder>/Automation/python/quellarion8), for a
    program that never ran and so never registered itself."""
    folder = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    program = os.path.join(folder, _PROGRAM_NAME)
    if not os.access(program, os.X_OK):
        return None
    runtime = os.environ.get("XDG_RUNTIME_DIR", "")
    if runtime.startswith("/"):
        place = os.path.join(runtime, "quellarion")
    else:
        place = os.path.join(tempfile.gettempdir(), f"quellarion-{os.getuid()}")
    return os.path.join(place, _ENDPOINT_NAME), program, ["-Automation"]


_clients = {}


def connect(path=None, prog_id="Quellarion8.Application"):
    """The connection to the server of `prog_id` (or at `path`), started on demand."""
    path = path or os.environ.get("QUELLARION8_SOCKET")
    server = None
    if not path:
        server = _find_local_server(prog_id)
        if server is None and prog_id.lower() in ("quellarion8.application", "quellarion8.application.1"):
            server = _program_beside_package()
        if server is None:
            raise AutomationError(REGDB_E_CLASSNOTREG, description=f"{prog_id} is not registered")
        path = server[0]
    client = _clients.get(path)
    if client is not None and client._sock is not None:
        return client
    try:
        client = Client(path)
    except (FileNotFoundError, ConnectionRefusedError):
        if server is None:
            server = _find_local_server(prog_id)
        if server is None:
            raise AutomationError(CO_E_SERVER_EXEC_FAILURE, description=f"nothing listens at {path}")
        client = _start(path, server[1], server[2])
    _clients[path] = client
    return client


def _start(path, executable, arguments):
    try:
        process = subprocess.Popen([executable] + list(arguments), stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    except OSError as error:
        raise AutomationError(CO_E_SERVER_EXEC_FAILURE, description=f"{executable} could not be started: {error}")
    deadline = time.monotonic() + _START_PATIENCE
    while time.monotonic() < deadline:
        try:
            return Client(path)
        except (FileNotFoundError, ConnectionRefusedError):
            if process.poll() is not None and process.returncode != 0:
                break
            time.sleep(0.05)
    raise AutomationError(CO_E_SERVER_EXEC_FAILURE, description=f"{executable} did not start serving at {path}")


def CreateObject(prog_id):
    return connect(prog_id=prog_id).create_object(prog_id)


def Application():
    """A new Application object of the running program (started when none runs)."""
    return CreateObject("Quellarion8.Application")


def advise(obj, handler):
    """Connects `handler` to the object's events: each event calls the
    handler's method of that name (if it has one) with the event's plain
    arguments; a True result sets its Cancel. Returns a cookie for unadvise."""
    client = obj._client
    info = obj._type_info()
    if len(info) < 2:
        raise AutomationError(-2147220992, description="the object has no events")
    names = {m.dispid: m.name for m in info[1]["members"].values()}
    handled = [d for d, n in names.items() if callable(getattr(handler, n, None))]
    client._sink += 1
    sink = client._sink
    client._sinks[sink] = (obj, handler, names)

    def write(w):
        w.u64(obj._handle)
        w.u32(sink)
        w.u32(len(handled))
        for d in handled:
            w.i32(d)

    try:
        client._request(_ADVISE, write)
    except AutomationError:
        del client._sinks[sink]
        raise
    return sink


def unadvise(obj, cookie):
    client = obj._client
    client._sinks.pop(cookie, None)
    client._request(_UNADVISE, lambda w: (w.u64(obj._handle), w.u32(cookie)))


def pump(timeout=0.0):
    """Delivers events of every connection for `timeout` seconds."""
    clients = [c for c in _clients.values() if c._sock is not None]
    if not clients:
        time.sleep(timeout)
        return
    deadline = time.monotonic() + timeout
    while True:
        for c in clients:
            c.pump(0.0 if len(clients) > 1 else max(0.0, deadline - time.monotonic()))
        if time.monotonic() >= deadline:
            return
