import java.util.List;
import java.util.stream.Collectors;
import java.util.stream.IntStream;

public class StreamExamples {
    public static void main(String[] args) {
        List<String> words = List.of("stream", "map", "filter", "reduce", "collect");

        // 过滤 + 映射 + 排序 + 收集
        List<String> upper = words.stream()
            .filter(w -> w.length() > 3)
            .map(String::toUpperCase)
            .sorted()
            .collect(Collectors.toList());
        System.out.println(upper);   // [COLLECT, FILTER, REDUCE, STREAM]

        // 拼接，带前后缀
        System.out.println(words.stream().collect(Collectors.joining("|", "[", "]")));

        // 归约：总长度
        int total = words.stream().mapToInt(String::length).sum();
        System.out.println(total);   // 28

        // 1..10 中偶数的平方
        System.out.println(IntStream.rangeClosed(1, 10)
            .filter(i -> i % 2 == 0)
            .map(i -> i * i)
            .boxed()
            .collect(Collectors.toList()));   // [4, 16, 36, 64, 100]
    }
}
