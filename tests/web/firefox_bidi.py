"""Firefox driven over WebDriver BiDi, which Firefox speaks itself (Debian
has no geckodriver), with python3-websocket: the few calls that the page's
tests make of a selenium driver and its elements, and nothing more."""

import itertools
import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

import websocket

from selenium.webdriver.common.by import By

FIREFOX = "/usr/bin/firefox-esr"


def first(found, how, what):
    """The first element found, as selenium's find_element gives it."""
    if not found:
        raise LookupError("no element %s %s" % (how, what))
    return found[0]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Element:
    def __init__(self, driver, reference):
        self.driver = driver
        self.reference = reference

    def _call(self, function, *arguments):
        return self.driver._call(function, self.reference, *arguments)

    def get_attribute(self, name):
        # As selenium answers: the attribute, else the property, where a
        # false one (hidden, say) is no value at all.
        return self._call("(e, name) => { const value = e.getAttribute(name);"
                          " if (value !== null || !(name in e)) return value;"
                          " const property = e[name];"
                          " return property === false || property == null ? null : String(property); }",
                          name)

    @property
    def text(self):
        return self._call("(e) => e.innerText")

    def click(self):
        self._call("(e) => e.click()")

    def send_keys(self, value):
        """Files for a file input, one path per line, as selenium takes them."""
        self.driver._send("input.setFiles", {"context": self.driver.context,
                                             "element": self.reference,
                                             "files": value.split("\n")})

    def find_element(self, how, what):
        return first(self.find_elements(how, what), how, what)

    def find_elements(self, how, what):
        return self.driver._find(how, what, self.reference)


class FirefoxDriver:
    """A headless Firefox with a profile of its own: its downloads go to
    `downloads`, its languages are `language`."""

    def __init__(self, downloads, language):
        self.profile = tempfile.mkdtemp(prefix="quillmend-firefox-")
        prefs = {
            "intl.accept_languages": language,
            "browser.download.folderList": 2,
            "browser.download.dir": str(downloads),
            "browser.download.useDownloadDir": True,
            "browser.download.always_ask_before_handling_new_types": False,
            "browser.helperApps.neverAsk.saveToDisk": "application/octet-stream,application/zip",
            "browser.download.start_downloads_in_tmp_dir": False,
            # Nothing of its own on the network.
            "app.update.enabled": False,
            "browser.shell.checkDefaultBrowser": False,
            "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.enabled": False,
            "network.captive-portal-service.enabled": False,
            "browser.safebrowsing.malware.enabled": False,
            "browser.safebrowsing.phishing.enabled": False,
        }
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for name, value in prefs.items():
                f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        port = free_port()
        # A session of its own, so that quit ends every process it starts.
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--no-remote", "--profile", self.profile,
             "--remote-debugging-port", str(port)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.socket = None
        deadline = time.monotonic() + 60
        while True:
            try:
                # No Origin header: Firefox refuses one it was not told to allow.
                self.socket = websocket.create_connection("ws://127.0.0.1:%d/session" % port,
                                                          suppress_origin=True)
                break
            except Exception:  # not listening yet, or refusing
                if time.monotonic() > deadline or self.process.poll() is not None:
                    self.quit()
                    raise RuntimeError("Firefox did not start")
                time.sleep(0.2)
        self.ids = itertools.count(1)
        self._send("session.new", {"capabilities": {}})
        self.context = self._send("browsingContext.getTree", {})["contexts"][0]["context"]

    def _send(self, method, params):
        request = next(self.ids)
        self.socket.send(json.dumps({"id": request, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") != request:
                continue  # an event
            if message.get("type") == "error" or "error" in message:
                raise RuntimeError("%s: %s" % (method, message.get("message", message)))
            return message["result"]

    def _call(self, function, *arguments):
        """Calls `function` in the page with `arguments` (element references,
        plain values or lists of them) and returns its result as a plain value or references."""
        def argument(value):
            if isinstance(value, Element):
                return value.reference
            if isinstance(value, dict):
                return value
            if isinstance(value, str):
                return {"type": "string", "value": value}
            if isinstance(value, (list, tuple)):
                return {"type": "array", "value": [argument(v) for v in value]}
            return {"type": "number", "value": value}
        result = self._send("script.callFunction", {
            "functionDeclaration": function, "awaitPromise": True,
            "target": {"context": self.context},
            "arguments": [argument(a) for a in arguments],
            "resultOwnership": "root"})
        if result.get("type") == "exception":
            raise RuntimeError(result["exceptionDetails"]["text"])
        return self._value(result["result"])

    def _value(self, remote):
        kind = remote["type"]
        if kind in ("string", "number", "boolean"):
            return remote["value"]
        if kind in ("null", "undefined"):
            return None
        if kind == "node":
            return Element(self, {"sharedId": remote["sharedId"]})
        if kind in ("array", "nodelist", "htmlcollection"):
            return [self._value(v) for v in remote.get("value", [])]
        return remote.get("value")

    def _find(self, how, what, within=None):
        selector = {By.ID: "#" + what, By.TAG_NAME: what, By.CSS_SELECTOR: what}[how]
        function = "(root, selector) => Array.from((root || document).querySelectorAll(selector))"
        return self._call(function, within or {"type": "null"}, selector) or []

    def get(self, address):
        self._send("browsingContext.navigate", {"context": self.context, "url": address,
                                                "wait": "complete"})

    @property
    def current_url(self):
        return self._call("() => location.href")

    def find_element(self, how, what):
        return first(self._find(how, what), how, what)

    def find_elements(self, how, what):
        return self._find(how, what)

    def execute_script(self, script, *arguments):
        return self._call("(...args) => { const arguments_ = args; return (function () { %s })"
                          ".apply(null, arguments_); }" % script, *arguments)

    def press_key(self, key):
        """Presses and releases `key` (a WebDriver key code) in the page."""
        self._send("input.performActions", {"context": self.context, "actions": [{
            "type": "key", "id": "keyboard",
            "actions": [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]}]})

    def set_viewport(self, width, height):
        self._send("browsingContext.setViewport", {
            "context": self.context, "viewport": {"width": width, "height": height}})

    def quit(self):
        if self.socket is not None:
            try:
                self.socket.close()
            except Exception:
                pass
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(timeout=20)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
