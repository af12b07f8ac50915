import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

public class ResourceDemo {
    // reader 在 try 结束时自动关闭，即使中途抛出异常
    static List<String> nonEmptyLines(Path file) throws IOException {
        try (BufferedReader reader = Files.newBufferedReader(file, StandardCharsets.UTF_8)) {
            return reader.lines()
                .map(String::strip)
                .filter(line -> !line.isEmpty())
                .toList();
        }
    }

    // 多个资源按声明的相反顺序关闭：先 out，后 in
    static void copy(Path from, Path to) throws IOException {
        try (InputStream in = Files.newInputStream(from);
             OutputStream out = Files.newOutputStream(to)) {
            in.transferTo(out);
        }
    }
    // close() 抛出的异常会作为 suppressed 附在主异常上：e.getSuppressed()
}
