#include "bridge/page_script.h"

namespace talvino {

const std::string& pageBootstrapScript() {
    // A listener or channel callback that throws must not stop the others from hearing the
    // message, so each call is isolated. The object is not replaceable by page script.
    static const std::string script = R"JS((function () {
  if (window.__TALVINO_HOST__) return;
  var host = {
    channels: {},
    listeners: {},
    nextChannel: 1,
    event: function (name, payload) {
      var list = host.listeners[name];
      if (!list) return;
      list.slice().forEach(function (callback) {
        try { callback(payload); } catch (error) { console.error(error); }
      });
    },
    channel: function (id, message) {
      var callback = host.channels[id];
      if (!callback) return;
      try { callback(message); } catch (error) { console.error(error); }
    }
  };
  Object.defineProperty(window, '__TALVINO_HOST__', { value: host, writable: false, configurable: false });
})();)JS";
    return script;
}

std::string toScriptLiteral(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string eventScript(const std::string& name, const nlohmann::json& payload) {
    return "window.__TALVINO_HOST__ && window.__TALVINO_HOST__.event(" + toScriptLiteral(name) + ", " +
           toScriptLiteral(payload) + ");";
}

std::string channelScript(std::uint64_t channel, const nlohmann::json& message) {
    return "window.__TALVINO_HOST__ && window.__TALVINO_HOST__.channel(" + std::to_string(channel) + ", " +
           toScriptLiteral(message) + ");";
}

}  // namespace talvino
