import java.util.Map;
import java.util.Optional;

public class OptionalDemo {
    static final Map<String, String> CONFIG = Map.of("port", "8080", "host", " localhost ");

    static Optional<String> setting(String key) {
        return Optional.ofNullable(CONFIG.get(key));
    }

    public static void main(String[] args) {
        int port = setting("port").map(Integer::parseInt).orElse(80);
        String host = setting("host").map(String::strip)
                                     .filter(h -> !h.isEmpty())
                                     .orElse("127.0.0.1");
        // orElseGet：只有在缺省时才计算默认值
        String user = setting("user").orElseGet(() -> System.getProperty("user.name"));
        setting("debug").ifPresentOrElse(
            v -> System.out.println("debug = " + v),
            () -> System.out.println("debug 未设置"));
        System.out.println(user + "@" + host + ":" + port);
    }
}
// Optional 是为返回值设计的：不要用作字段、参数或集合元素的类型。
